// Draws the report's charts with d3 from the run's figures, the JSON text in the page: the
// matching digits over the run, those of each boundary entry, the boundary nodes at their
// places, and one entry's values over the run. Every number shown is the engine's; this
// script only places and formats them.
(function () {
  "use strict";
  const data = JSON.parse(document.getElementById("zelvane-data").textContent);
  // One decimal separator on the whole page: the one the tables use.
  const locale = d3.formatDefaultLocale({
    decimal: data.decimal, thousands: "\u2009", grouping: [3], currency: ["", ""], minus: "-",
  });
  const value = locale.format(".15~g");
  const short = locale.format(".3~g");

  const LISTS = [
    { title: "Pressure", name: "pressure", colour: "#1f5fa8", symbol: d3.symbolCircle },
    { title: "Concentration/temperature", name: "concentration/temperature", colour: "#b35806",
      symbol: d3.symbolSquare },
  ];
  const WIDTH = 900;
  const MARGIN = { top: 12, right: 20, bottom: 46, left: 64 };
  const INSET = 10;  // keeps marks at the ends of an axis clear of it

  function escape(text) {
    return String(text).replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" })[c]);
  }

  // ---- time: the model's step times, or the step numbers where no time tells them apart
  const steps = data.steps;
  const stepIndex = new Map(steps.step.map((step, i) => [step, i]));
  const time = (function () {
    const t = steps.t;
    const unit = data.unit;
    const byStep = {
      of: (step) => step, ofChange: (step) => step, label: "Time step", integer: true, show: () => "",
    };
    if (!t || t.length === 0) return byStep;
    const first = t[0];
    const spread = t[t.length - 1] - first;
    const at = (step) => t[stepIndex.get(step)];
    const show = (step) => `t = ${value(at(step))} ${unit}`;
    // A change at a step the node file does not print: placed by its time where the run's
    // files give it.
    const ofChange = (offset) => (step, at) => (stepIndex.has(step) ? t[stepIndex.get(step)] - offset : at == null ? null : at - offset);
    if (t.length > 1 && !(spread > 0)) {
      byStep.note = "The node file prints the times of these steps alike (to five digits), so the axis shows the time step.";
      byStep.show = show;
      return byStep;
    }
    // Times large beside their spread would all carry the same leading digits: the axis then
    // counts from the first printed step.
    if (spread > 0 && Math.abs(first) > 1000 * spread)
      return {
        of: (step) => at(step) - first, show, ofChange: ofChange(first),
        label: `Time since time step ${steps.step[0]} (t = ${value(first)} ${unit}), ${unit}`,
      };
    return { of: at, label: `Model time (${unit})`, show, ofChange: ofChange(0) };
  })();

  // ---- matching digits: null where the values are equal, drawn above every count
  const allDigits = [];
  for (const list of data.lists)
    for (const columns of [list.worst.d, list.best.d, list.entries.d, ...list.series.map((s) => s.d)])
      for (const d of columns) if (d != null) allDigits.push(d);
  const EQUAL = Math.max(9, d3.max(allDigits) || 0) + 1;
  const digitsY = (d) => (d == null ? EQUAL : d);
  const digitsText = (d, r) => (r === 0 ? "equal values" : String(d));
  const digitsAxis = {
    domain: [0, EQUAL + 0.5], ticks: d3.range(0, EQUAL + 1),
    format: (d) => (d === EQUAL ? "equal" : String(d)), label: "Matching digits",
  };

  function extremeTip(list, columns, i, heading) {
    const l = LISTS[data.lists.indexOf(list)];
    let html = `<b>Node ${columns.node[i]}, ${l.name}</b>${escape(heading)}<br>`;
    html += `Specified value: ${value(list.values[columns.s[i]])}<br>Calculated value: ${value(columns.c[i])}<br>`;
    html += `Relative difference: ${short(columns.r[i])}<br>Absolute difference: ${short(columns.a[i])}<br>`;
    return html + `Matching digits: ${digitsText(columns.d[i], columns.r[i])}`;
  }
  const stepHeading = (which, step) => `${which} of time step ${step}` + (time.show(step) ? `, ${time.show(step)}` : "");

  // ---- one chart: marks on two axes, a legend, a tooltip, zoom and pan along x (or both)
  function chart(container, plan) {
    const height = plan.height || 230;
    const width = plan.width || WIDTH;
    const inner = { left: MARGIN.left, right: width - MARGIN.right, top: MARGIN.top, bottom: height - MARGIN.bottom };
    container.append("h3").attr("class", "panel-title").text(plan.title);
    legend(container, (plan.legend || plan.layers.map((layer) => ({ layer, label: layer.label })))
      .concat(plan.band ? [{ cls: "band", label: "6 to 8 matching digits" }] : []));
    const svg = container.append("svg").attr("viewBox", `0 0 ${width} ${height}`).attr("width", width)
      .attr("height", height).attr("class", `plot ${plan.cls || ""}`);
    const clipId = `clip-${++chart.count}`;
    svg.append("clipPath").attr("id", clipId).append("rect").attr("x", inner.left).attr("y", inner.top - 8)
      .attr("width", inner.right - inner.left).attr("height", inner.bottom - inner.top + 16);
    const x = plan.x.range([inner.left + INSET, inner.right - INSET]);
    const y = plan.y.range([inner.bottom - INSET, inner.top + INSET]);
    const xAxis = d3.axisBottom(x).ticks(8, plan.xFormat);
    // Whole numbers (steps, nodes) get ticks at whole numbers only.
    const wholeTicks = (scale) => (plan.xFormat === "d" ? xAxis.tickValues(scale.ticks(8).filter(Number.isInteger)) : xAxis);
    wholeTicks(x);
    const yAxis = d3.axisLeft(y);
    if (plan.yTicks) yAxis.tickValues(plan.yTicks);
    if (plan.yFormat) yAxis.tickFormat(plan.yFormat);
    const gx = svg.append("g").attr("transform", `translate(0,${inner.bottom})`).call(xAxis);
    const gy = svg.append("g").attr("transform", `translate(${inner.left},0)`).call(yAxis);
    svg.append("text").attr("class", "axis-label").attr("x", (inner.left + inner.right) / 2)
      .attr("y", height - 8).attr("text-anchor", "middle").text(plan.xLabel);
    svg.append("text").attr("class", "axis-label").attr("transform", `translate(16,${(inner.top + inner.bottom) / 2}) rotate(-90)`)
      .attr("text-anchor", "middle").text(plan.yLabel);

    const plot = svg.append("g").attr("clip-path", `url(#${clipId})`);
    const band = plan.band ? plot.append("rect").attr("class", "band") : null;
    const layers = [];
    for (const layer of plan.layers) {
      const path = d3.symbol(layer.symbol, layer.size || 48)();
      const marks = plot.append("g").selectAll("path").data(layer.points).join("path")
        .attr("class", `mark ${layer.cls}`).attr("d", path)
        .attr("fill", layer.fill).attr("stroke", layer.stroke || null)
        .attr("stroke-width", layer.strokeWidth || null);
      layers.push({ marks, layer });
    }
    let xNow = x, yNow = y;
    function place() {
      for (const { marks, layer } of layers)
        marks.attr("transform", (d) => `translate(${xNow(d.x)},${layer.atAxis ? inner.bottom : yNow(d.y)})${layer.rotate ? ` rotate(${layer.rotate})` : ""}`);
      if (band) band.attr("x", inner.left).attr("width", inner.right - inner.left)
        .attr("y", yNow(plan.band[1])).attr("height", yNow(plan.band[0]) - yNow(plan.band[1]));
    }
    place();

    // Drag pans; the wheel zooms with Ctrl held (so that it still scrolls the page), as does a
    // double click (with Shift: out).
    const zoom = d3.zoom().scaleExtent([1, 5000])
      .extent([[inner.left, inner.top], [inner.right, inner.bottom]])
      .translateExtent([[inner.left, plan.zoomBoth ? inner.top : -Infinity], [inner.right, plan.zoomBoth ? inner.bottom : Infinity]])
      .filter((event) => (event.type === "wheel" ? event.ctrlKey : !event.button))
      .on("zoom", (event) => {
        xNow = event.transform.rescaleX(x);
        gx.call(wholeTicks(xNow).scale(xNow));
        if (plan.zoomBoth) {
          yNow = event.transform.rescaleY(y);
          gy.call(yAxis.scale(yNow));
        }
        place();
      });
    svg.call(zoom);
    tooltip(container, svg);
    return svg;
  }
  chart.count = 0;

  // The legend: each mark as the chart draws it, with what it stands for.
  function legend(container, items) {
    const row = container.append("div").attr("class", "legend");
    for (const item of items) {
      const key = row.append("span");
      const swatch = key.append("svg").attr("width", 18).attr("height", 18).attr("viewBox", "-9 -9 18 18");
      const layer = item.layer;
      if (layer) swatch.append("path").attr("d", d3.symbol(layer.symbol, Math.min(layer.size || 48, 120))())
        .attr("class", `legend-mark ${layer.cls}`).attr("fill", layer.fill).attr("stroke", layer.stroke || null)
        .attr("stroke-width", layer.strokeWidth || null).attr("transform", layer.rotate ? `rotate(${layer.rotate})` : null);
      else swatch.append("rect").attr("class", item.cls).attr("x", -7).attr("y", -7).attr("width", 14).attr("height", 14);
      key.append("span").text(item.label);
    }
  }

  function tooltip(container, svg) {
    const tip = container.append("div").attr("class", "tip").style("display", "none");
    svg.on("mouseover", (event) => {
      const mark = event.target.closest(".mark");
      if (!mark) return;
      tip.html(d3.select(mark).datum().tip()).style("display", null);
      const [px, py] = d3.pointer(event, container.node());
      tip.style("left", `${Math.min(px + 14, container.node().clientWidth - 260)}px`).style("top", `${py + 14}px`);
    }).on("mouseout", (event) => {
      if (event.target.closest(".mark")) tip.style("display", "none");
    }).on("click", (event) => {
      const mark = event.target.closest(".mark");
      const datum = mark && d3.select(mark).datum();
      if (datum && datum.click) datum.click();
    });
  }

  // Why a list has no panel: no entries, or none compared.
  function nothingOf(root, list, k) {
    const why = list.entries.node.length === 0 ? `The run has no ${LISTS[k].name} entries` : `No ${LISTS[k].name} value was compared`;
    root.append("p").attr("class", "nothing").text(`${why}: there is nothing to draw for that list.`);
  }

  // ---- when: matching digits over the run, a panel for each list
  function stepCharts(root) {
    if (time.note) root.append("p").attr("class", "note").text(time.note);
    else if (steps.t && !steps.exact)
      root.append("p").attr("class", "note").text("The times are those the node file prints, to five digits.");
    data.lists.forEach((list, k) => {
      if (!list.compared) return nothingOf(root, list, k);
      const l = LISTS[k];
      const points = (columns, which) => steps.step.flatMap((step, i) => (columns.node[i] == null ? [] : [{
        x: time.of(step), y: digitsY(columns.d[i]),
        tip: () => extremeTip(list, columns, i, stepHeading(which, step)),
        click: () => showSeries(k, entryOfNode(list, columns.node[i])),
      }]));
      const xs = steps.step.map(time.of);
      const [x0, x1] = d3.extent(xs);
      const changed = list.changed.step.flatMap((step, i) => {
        const x = time.ofChange(step, list.changed.t[i]);
        if (x == null || x < x0 || x > x1) return [];
        const at = list.changed.t[i] == null ? "" : `, t = ${value(list.changed.t[i])} ${data.unit}`;
        return [{ x, y: 0, tip: () => `<b>Time step ${step}${escape(at)}</b>A time-dependent file changed a ${l.name} in force` }];
      });
      chart(root.append("div"), {
        cls: `steps list${k}`, title: `${l.title}: worst and best entry of each printed time step`,
        x: d3.scaleLinear().domain(d3.extent(xs)), xLabel: time.label,
        xFormat: time.integer ? "d" : undefined,
        y: d3.scaleLinear().domain(digitsAxis.domain), yTicks: digitsAxis.ticks, yFormat: digitsAxis.format,
        yLabel: digitsAxis.label, band: [5.5, 8.5],
        layers: [
          { cls: "best", label: "best entry", symbol: d3.symbolCircle, size: 70, fill: "#fff", stroke: l.colour, strokeWidth: 1.5, points: points(list.best, "best") },
          { cls: "worst", label: "worst entry", symbol: d3.symbolTriangle, size: 40, rotate: 180, fill: l.colour, points: points(list.worst, "worst") },
          { cls: "changed", label: "a time-dependent file changed a value", symbol: d3.symbolTriangle, size: 36, fill: "#6a3d9a", atAxis: true, points: changed },
        ].filter((layer) => layer.cls !== "changed" || layer.points.length > 0),
      });
    });
  }

  function entryOfNode(list, node) {
    const i = list.entries.node.indexOf(node);
    return i < 0 ? null : i;
  }
  const entryTip = (list, i) => {
    const e = list.entries;
    const step = e.step[i];
    return extremeTip(list, e, i, `worst at time step ${step}` + (time.show(step) ? `, ${time.show(step)}` : ""));
  };

  // ---- where: each entry's worst matching digits by its node, a panel for each list
  function entryCharts(root) {
    data.lists.forEach((list, k) => {
      const e = list.entries;
      const l = LISTS[k];
      const points = e.node.flatMap((node, i) => (e.step[i] == null ? [] : [{
        x: node, y: digitsY(e.d[i]), tip: () => entryTip(list, i), click: () => showSeries(k, i),
      }]));
      if (points.length === 0) return nothingOf(root, list, k);
      const nodes = points.map((p) => p.x);
      chart(root.append("div"), {
        cls: `entries list${k}`, title: `${l.title}: ${points.length} compared ${points.length === 1 ? "entry" : "entries"}`,
        x: d3.scaleLinear().domain(d3.extent(nodes)), xLabel: "Node", xFormat: "d",
        y: d3.scaleLinear().domain(digitsAxis.domain), yTicks: digitsAxis.ticks, yFormat: digitsAxis.format,
        yLabel: digitsAxis.label, band: [5.5, 8.5],
        layers: [{ cls: "entry", label: `${l.name} entry, its worst`, symbol: l.symbol, size: 40, fill: l.colour, points }],
      });
    });
  }

  // ---- where: the boundary nodes at their places
  const BANDS = [
    { label: "3 digits or fewer", colour: "#c62828", holds: (d) => d != null && d <= 3 },
    { label: "4 or 5", colour: "#ef8a1a", holds: (d) => d === 4 || d === 5 },
    { label: "6 to 8", colour: "#2e7d32", holds: (d) => d >= 6 && d <= 8 },
    { label: "9 or more, or equal", colour: "#1565c0", holds: (d) => d == null || d >= 9 },
  ];
  const NEVER = "#9e9e9e";
  const colourOf = (list, i) => (list.entries.step[i] == null ? NEVER : BANDS.find((b) => b.holds(list.entries.d[i])).colour);
  // Worse first: fewer digits, then never compared last.
  const worseness = (list, i) => (list.entries.step[i] == null ? -1 : 100 - digitsY(list.entries.d[i]));

  function mapChart(root) {
    const places = data.places;
    const coordinates = [places.x, places.y, places.z];
    const at = new Map(places.node.map((node, i) => [node, i]));
    const views = places.axes.length === 3 ? [[0, 1], [0, 2], [1, 2]] : [[0, 1]];
    // Where a boundary entry lies in a view: its place in those two coordinates.
    const groupsOf = (view) => data.lists.map((list) => {
      const groups = new Map();
      list.entries.node.forEach((node, i) => {
        const p = at.get(node);
        if (p == null) return;
        const key = `${coordinates[view[0]][p]},${coordinates[view[1]][p]}`;
        if (!groups.has(key)) groups.set(key, { p, entries: [] });
        groups.get(key).entries.push(i);
      });
      for (const group of groups.values()) group.entries.sort((a, b) => worseness(list, b) - worseness(list, a));
      return [...groups.values()];
    });
    if (views.length > 1)
      root.append("p").attr("class", "note").text("A 3-D mesh, seen along each of its axes: every boundary node stands apart in at least one view. Where nodes lie behind one another, the mark shows the worst of them and its tooltip names the others.");
    if (places.every > 1)
      root.append("p").attr("class", "note").text(`Every ${places.every}th of the model's ${places.nodes} nodes is drawn in grey.`);
    views.forEach((view, i) => draw(view, root.append("div"), i === 0));
    function draw(view, holder, withLegend) {
      const across = coordinates[view[0]], up = coordinates[view[1]];
      const [x0, x1] = d3.extent(across), [y0, y1] = d3.extent(up);
      const room = WIDTH - MARGIN.left - MARGIN.right - 2 * INSET;
      const dx = x1 - x0 || 1, dy = y1 - y0 || 1;
      // Drawn to scale: one length per unit on both axes, within a height a screen shows.
      const scale = Math.min(room / dx, (views.length > 1 ? 340 : 520) / dy);
      const height = Math.max(160, dy * scale + MARGIN.top + MARGIN.bottom + 2 * INSET);
      const width = Math.max(320, dx * scale + MARGIN.left + MARGIN.right + 2 * INSET);
      const x = d3.scaleLinear().domain([x0, x0 + (width - MARGIN.left - MARGIN.right - 2 * INSET) / scale]);
      const y = d3.scaleLinear().domain([y0, y0 + (height - MARGIN.top - MARGIN.bottom - 2 * INSET) / scale]);
      const groups = groupsOf(view);
      // Marks that would cover one another where boundary nodes lie close are drawn smaller.
      const crowded = d3.sum(groups, (g) => g.length) > 300;
      const layers = [{
        cls: "bg", label: "node of the model", symbol: d3.symbolCircle, size: 12, fill: "#bdbdbd",
        points: places.node.map((node, i) => ({ x: across[i], y: up[i], tip: () => `<b>Node ${node}</b>${placeText(i, view)}` })),
      }];
      data.lists.forEach((list, k) => {
        const l = LISTS[k];
        const pressure = k === 0;
        layers.push({
          cls: `boundary list${k}`, label: `${l.name} entry`, symbol: pressure ? d3.symbolCircle : d3.symbolSquare,
          size: (pressure ? 150 : 45) / (crowded ? 3 : 1), fill: pressure ? "none" : "#555", stroke: pressure ? "#555" : null, strokeWidth: pressure ? 2.5 : null,
          points: groups[k].map((group) => ({
            x: across[group.p], y: up[group.p], entries: group.entries,
            tip: () => groupTip(list, group, view), click: () => showSeries(k, group.entries[0]),
          })),
        });
      });
      const svg = chart(holder, {
        cls: "map", title: views.length > 1 ? `Seen along ${places.axes[3 - view[0] - view[1]]}: ${places.axes[view[0]]}-${places.axes[view[1]]}` : `${places.axes[view[0]]}-${places.axes[view[1]]}`, height, width, zoomBoth: true,
        x, y, xLabel: places.axes[view[0]], yLabel: places.axes[view[1]], layers,
        legend: !withLegend ? [] : [
          ...layers.map((layer) => ({ layer, label: layer.label })),
          ...BANDS.map((b) => ({ layer: { symbol: d3.symbolCircle, size: 60, fill: b.colour, cls: "band-key" }, label: b.label })),
          { layer: { symbol: d3.symbolCircle, size: 60, fill: NEVER, cls: "band-key" }, label: "never compared" },
        ],
      });
      // The boundary marks in the colour of their worst entry.
      svg.selectAll(".mark.boundary").each(function (d) {
        const k = this.classList.contains("list0") ? 0 : 1;
        const colour = colourOf(data.lists[k], d.entries[0]);
        d3.select(this).attr(k === 0 ? "stroke" : "fill", colour);
      });
    }
  }

  function placeText(p, view) {
    return view.map((axis) => `${data.places.axes[axis]} = ${value([data.places.x, data.places.y, data.places.z][axis][p])}`).join(", ");
  }

  function groupTip(list, group, view) {
    const k = data.lists.indexOf(list);
    const first = group.entries[0];
    let html = entryTip(list, first) + `<br>${placeText(group.p, view)}`;
    if (group.entries.length > 1) {
      const others = group.entries.slice(1);
      html += `<br>Behind it in this view, ${others.length} more ${LISTS[k].name} ${others.length === 1 ? "entry" : "entries"}: nodes `;
      html += others.slice(0, 12).map((i) => list.entries.node[i]).join(", ") + (others.length > 12 ? ", …" : "");
    }
    return html;
  }

  // ---- one entry's specified and calculated values over the run
  function showSeries(k, entry) {
    const root = d3.select("#series");
    root.selectAll("*").remove();
    if (entry == null) return;
    const list = data.lists[k];
    const l = LISTS[k];
    const node = list.entries.node[entry];
    root.append("h2").text(`Node ${node}, ${l.name}: specified and calculated values over the run`);
    const series = list.series.find((s) => s.entry === entry);
    if (!series) {
      root.append("p").attr("class", "nothing").text(`The page carries the values over the run of the ${list.series.length} worst entries of each list; node ${node}'s ${l.name} is not among them. Its worst difference is in its tooltip.`);
    } else {
      if (series.every > 1)
        root.append("p").attr("class", "note").text(`Every ${series.every}th compared time step, ${series.step.length} in all.`);
      // The series' columns are those of extremes, its node the entry's.
      const columns = { ...series, node: series.step.map(() => node) };
      const point = (column) => series.step.map((step, i) => ({
        x: time.of(step), y: column === "s" ? list.values[series.s[i]] : series.c[i],
        tip: () => extremeTip(list, columns, i, `time step ${step}` + (time.show(step) ? `, ${time.show(step)}` : "")),
      }));
      const values = series.s.map((at) => list.values[at]).concat(series.c);
      chart(root.append("div"), {
        cls: "series", title: `Node ${node}, ${l.name}`,
        x: d3.scaleLinear().domain(d3.extent(series.step.map(time.of))), xLabel: time.label,
        xFormat: time.integer ? "d" : undefined,
        y: d3.scaleLinear().domain(d3.extent(values)).nice(), yLabel: l.title, zoomBoth: true,
        layers: [
          { cls: "specified", label: "specified", symbol: d3.symbolSquare, size: 64, fill: "#fff", stroke: "#444", strokeWidth: 1.5, points: point("s") },
          { cls: "calc", label: "calculated", symbol: d3.symbolCircle, size: 24, fill: l.colour, points: point("c") },
        ],
      });
    }
    root.node().scrollIntoView({ block: "nearest" });
  }

  // ---- the worst entries' tables: sorted by a click on a heading, a row shows its values
  function sortableTables() {
    document.querySelectorAll("table.sortable").forEach((table) => {
      const body = table.tBodies[0];
      table.querySelectorAll("thead th").forEach((th, column) => {
        th.addEventListener("click", () => {
          const ascending = th.getAttribute("aria-sort") !== "ascending";
          table.querySelectorAll("thead th").forEach((other) => other.removeAttribute("aria-sort"));
          th.setAttribute("aria-sort", ascending ? "ascending" : "descending");
          const key = (row) => {
            const text = row.cells[column].dataset.v;
            return text === "" || text == null ? NaN : Number(text);
          };
          const rows = Array.from(body.rows).sort((a, b) => {
            const ka = key(a), kb = key(b);
            if (isNaN(ka) || isNaN(kb)) return isNaN(ka) - isNaN(kb);
            return ascending ? ka - kb : kb - ka;
          });
          rows.forEach((row) => body.appendChild(row));
        });
      });
      body.addEventListener("click", (event) => {
        const row = event.target.closest("tr");
        if (row) showSeries(Number(table.dataset.list), Number(row.dataset.entry));
      });
    });
  }

  const steps0 = document.getElementById("steps");
  if (steps0) stepCharts(d3.select(steps0));
  const entries0 = document.getElementById("entries");
  if (entries0) entryCharts(d3.select(entries0));
  const map0 = document.getElementById("map");
  if (map0 && data.places) mapChart(d3.select(map0));
  sortableTables();
})();
