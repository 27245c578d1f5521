// The bands around the body: header, tab strip and footer (not built yet).
#include "velkor_calculator.h"

namespace velkor {

void VelkorCalculator::build_header(QBoxLayout*) {}

void VelkorCalculator::build_tabs(QBoxLayout*) {}

void VelkorCalculator::build_footer(QBoxLayout*) {}

} // namespace velkor
