/*
 * Turns the constants of the window design into tables of name, text, place and size rule for the
 * window tests to compare with. Control copies name and caption out of a design entry and adds the
 * size rule, which the caller chooses. The fields have no such entry: their names and places are
 * worked out from row and column.
 */
#include "designed_controls.h"

namespace zelvane::testing {
namespace {

TDesignedControl Control(const design::TControl& Design, EDesignedSize Size) {
  return {std::string(Design.Name), std::string(Design.Caption), Design.Place, Size};
}

}  // namespace

std::vector<TDesignedControl> DesignedControls() {
  std::vector<TDesignedControl> controls = {
      Control(design::SelectFilesButton, EDesignedSize::Exact),
      Control(design::AboutButton, EDesignedSize::Exact),
  };
  for (const design::TControl& label : design::Labels)
    controls.push_back(Control(label, EDesignedSize::WidthOfItsText));
  controls.push_back(Control(design::Note, EDesignedSize::AtLeastTheWidth));
  for (std::size_t row = 0; row < design::FieldRows.size(); ++row)
    for (std::size_t column = 0; column < design::FieldColumns.size(); ++column)
      controls.push_back({design::FieldName(row, column), std::string(design::FieldStartText),
                          design::FieldPlace(row, column), EDesignedSize::Exact});
  return controls;
}

std::vector<TDesignedControl> DesignedAboutControls() {
  TDesignedControl picture = Control(design::AboutPicture, EDesignedSize::Exact);
  // Control always fills in the caption, so it is taken out again here and for the version and the
  // link: a text of none means that the design sets no text to compare.
  picture.Text.reset();
  TDesignedControl version = Control(design::AboutVersion, EDesignedSize::WidthOfItsText);
  version.Text.reset();
  TDesignedControl link = Control(design::AboutLink, EDesignedSize::OfItsText);
  link.Text.reset();
  return {picture,
          Control(design::AboutVersionLabel, EDesignedSize::WidthOfItsText),
          version,
          Control(design::AboutModelLabel, EDesignedSize::WidthOfItsText),
          link,
          Control(design::AboutCloseButton, EDesignedSize::Exact)};
}

}  // namespace zelvane::testing
