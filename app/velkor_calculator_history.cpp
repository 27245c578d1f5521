// The history panel. The list itself is kept by calculate(); its panel is not built yet.
#include "velkor_calculator.h"

namespace velkor {

void VelkorCalculator::build_history_panel(QBoxLayout*) {}

void VelkorCalculator::refresh_history() {}

} // namespace velkor
