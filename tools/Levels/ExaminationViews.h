// The treatment room's views in its cast: six camera controllers for each
// of the nine small species ("View_controller_<species>_<view>") and six
// for the horse ("View_controller_Horse_<view>"). The room gives them
// nothing to look at but what the settings say, so each looks at where its
// patient stands on the table (the horse's are relative to its place in
// the therapy house, which the room adds): the overview, the zoom on the
// body, the head from the front, the two sides and the back from above.
#pragma once

namespace Kit {
class SettingsText;
}

void AddExaminationViews(Kit::SettingsText& cast);
