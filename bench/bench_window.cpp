// The window's costs: building it, and one keystroke's preview.
#include "app/velkor_calculator.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

void bm_window_construction(benchmark::State& state) {
    for (auto _ : state) {
        velkor::VelkorCalculator window;
        window.show();
        QApplication::processEvents(); // polish and lay out, as the first frame needs
        benchmark::DoNotOptimize(window.winId());
    }
}

// setText fires textChanged, which previews into the small line.
void bm_preview_keystroke(benchmark::State& state) {
    velkor::VelkorCalculator window;
    window.show();
    QApplication::processEvents();
    const QString texts[] = {QStringLiteral("1.234,5×2"), QStringLiteral("sin(30)+cos(60)")};
    std::size_t i = 0;
    for (auto _ : state)
        window.expression->setText(texts[++i % 2]);
    benchmark::DoNotOptimize(window.sub_result->text());
}

} // namespace

BENCHMARK(bm_window_construction)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_preview_keystroke)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
