#pragma once

class QApplication;

// Colours and the look shared by all windows (tool tips are top-level
// widgets, so their style has to be set on the application).
namespace AppStyle {

void apply(QApplication &app);

constexpr const char *Ink = "#1f3b5c";      // headings
constexpr const char *Navigator = "#d6e8f4"; // the category panels: F4E8D6 in BGR
constexpr const char *NavigatorHeader = "#bcd5ec";

} // namespace AppStyle
