#pragma once
// A menu-sized widget tree for the benchmarks: 5 fading panels of 10 buttons, each with an image
// and a label (105 graphics, 50 pressable widgets).

namespace workloads {

void BuildWidgetMenu();

}  // namespace workloads
