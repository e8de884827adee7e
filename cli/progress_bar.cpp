/*
 * Draws one terminal line over and over: each frame starts with a carriage return and ends by
 * erasing what a longer earlier frame left behind. Report decides from the clock whether a frame
 * is due, and the destructor wipes the line if one was ever drawn.
 */
#include "progress_bar.h"

#include <string>

namespace zelvane::cli {
namespace {

constexpr auto DrawInterval = std::chrono::milliseconds(100);
constexpr int BarWidth = 30;

std::string Size(double Bytes) {
  char text[32];
  if (Bytes >= 1e9)
    std::snprintf(text, sizeof text, "%.2f GB", Bytes / 1e9);
  else
    std::snprintf(text, sizeof text, "%.0f MB", Bytes / 1e6);
  return text;
}

}  // namespace

// LastDrawn_ starts at the construction time, so a pass that ends within the first 100 ms draws
// nothing.
TProgressBar::TProgressBar(std::FILE* Terminal)
    : Terminal_(Terminal), Start_(TClock::now()), LastDrawn_(Start_) {}

TProgressBar::~TProgressBar() {
  if (Drawn_) {
    std::fputs("\r\033[K", Terminal_);
    std::fflush(Terminal_);
  }
}

void TProgressBar::Report(uint64_t BytesRead, uint64_t FileSize) {
  const auto now = TClock::now();
  if (!Reported_) {
    Reported_ = true;
    FirstReport_ = now;
    FirstBytes_ = BytesRead;
  }
  const bool atEnd = BytesRead >= FileSize;
  // The end is drawn once as soon as it is reached, so that the bar's last frame is the whole
  // file; later reports of the end wait their turn as any other.
  const bool endFrame = atEnd && Drawn_ && !EndDrawn_;
  if (FileSize == 0 || (now - LastDrawn_ < DrawInterval && !endFrame)) return;
  LastDrawn_ = now;
  Drawn_ = true;
  if (atEnd) EndDrawn_ = true;

  // At 250 of 1000 MB the fraction is 0.25 and 7 of the 30 places are filled, 7.5 being cut to 7.
  const double fraction = atEnd ? 1.0 : static_cast<double>(BytesRead) / FileSize;
  std::string bar(BarWidth, ' ');
  bar.replace(0, static_cast<std::size_t>(fraction * BarWidth), static_cast<std::size_t>(fraction * BarWidth), '#');
  std::fprintf(Terminal_, "\r[%s] %3.0f%%  %s of %s", bar.c_str(), fraction * 100,
               Size(static_cast<double>(BytesRead)).c_str(),
               Size(static_cast<double>(FileSize)).c_str());
  const double seconds = std::chrono::duration<double>(now - FirstReport_).count();
  // With 50 MB at the first report and 250 of 1000 MB two seconds later, the rate is 100 MB/s and
  // "0:07 left" is shown.
  if (seconds > 0 && BytesRead > FirstBytes_) {
    const double rate = static_cast<double>(BytesRead - FirstBytes_) / seconds;
    const double left = static_cast<double>(FileSize - std::min(BytesRead, FileSize)) / rate;
    std::fprintf(Terminal_, "  %s/s  %d:%02d left", Size(rate).c_str(),
                 static_cast<int>(left) / 60, static_cast<int>(left) % 60);
  }
  std::fputs("\033[K", Terminal_);
  std::fflush(Terminal_);
}

}  // namespace zelvane::cli
