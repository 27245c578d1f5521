// The window's costs: building it, one keystroke's preview, one Return with its history rows,
// what a burst of Returns leaves in memory, and a paste with its cleaning.
#include "velkor_calculator.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryFile>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

double resident_mb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const double pages = statm.readAll().split(' ').value(1).toDouble();
    return pages * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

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

// Shown, with twelve calculations in the panel and "125×96" in the field.
void fill_panel(velkor::VelkorCalculator& window) {
    window.show();
    window.expression->setText(QStringLiteral("125×96"));
    for (int i = 0; i < 12; ++i)
        window.calculate();
    QApplication::processEvents();
}

// Every prefix of a text set one after another, as typing does; the counter is per keystroke.
void bm_typing_in_window(benchmark::State& state, const QString& text) {
    velkor::VelkorCalculator window;
    window.show();
    QApplication::processEvents();
    for (auto _ : state)
        for (qsizetype n = 1; n <= text.size(); ++n)
            window.expression->setText(text.left(n));
    state.counters["per_keystroke_us"] = benchmark::Counter(
        double(text.size()) / 1e6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One keystroke at the end of a text, as a frame shows it: the field, the preview, the notice
// when the text is doubtful, and the painting.
[[gnu::noinline]] void keystroke(velkor::VelkorCalculator& window, const QString& text) {
    window.expression->setText(text);
    QApplication::processEvents();
}

// A digit typed at the end of a text and taken back, again and again; per keystroke.
void bm_keystroke(benchmark::State& state, const QString& text) {
    velkor::VelkorCalculator window;
    window.show();
    window.expression->setText(text); // the first frame is not a keystroke's
    QApplication::processEvents();
    const QString longer = text + u'1';
    for (auto _ : state) {
        keystroke(window, longer);
        keystroke(window, text);
    }
    state.counters["per_keystroke_us"] = benchmark::Counter(
        2e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One key typed right after Return, as a person types it: with the text just calculated an
// operator goes on from the result and a digit starts anew.
[[gnu::noinline]] void key_after_return(velkor::VelkorCalculator& window, QKeyEvent& key) {
    QCoreApplication::sendEvent(window.expression, &key);
    QApplication::processEvents();
}

void bm_key_after_return(benchmark::State& state, Qt::Key code, const QString& typed) {
    velkor::VelkorCalculator window;
    window.show();
    QApplication::processEvents();
    QKeyEvent key(QEvent::KeyPress, code, Qt::NoModifier, typed);
    for (auto _ : state) {
        state.PauseTiming();
        window.clear_history();
        window.expression->setText(QStringLiteral("1.234,5×2"));
        window.calculate();
        QApplication::processEvents();
        state.ResumeTiming();
        key_after_return(window, key);
    }
    benchmark::DoNotOptimize(window.expression->text());
}

// One Return with a full panel: the calculation, the twelve rows shown anew, laid out and
// painted, and any rows handed to deferred deletion gone.
void bm_return_with_history(benchmark::State& state) {
    velkor::VelkorCalculator window;
    fill_panel(window);
    for (auto _ : state) {
        window.calculate();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    benchmark::DoNotOptimize(window.history.size());
}

// One Return with a million entries in the history: adding the newest must not move the rest.
void bm_return_with_long_history(benchmark::State& state) {
    velkor::VelkorCalculator window;
    fill_panel(window);
    window.history.assign(1'000'000, window.history.front());
    for (auto _ : state) {
        window.calculate();
        QApplication::processEvents();
    }
    benchmark::DoNotOptimize(window.history.size());
}

// Returns handled back to back, with no event processing in between (a held key, a slow
// machine): resident memory before and after, in MB.
void bm_return_burst_memory(benchmark::State& state) {
    velkor::VelkorCalculator window;
    fill_panel(window);
    const double before = resident_mb();
    for (auto _ : state)
        for (int i = 0; i < 2000; ++i)
            window.calculate();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    state.counters["rss_before_MB"] = before;
    state.counters["rss_growth_MB"] = resident_mb() - before;
}

// A paste into the empty field, cleaned and previewed, then taken out again.
void bm_paste(benchmark::State& state, const QString& pasted) {
    velkor::VelkorCalculator window;
    window.show();
    QApplication::processEvents();
    QGuiApplication::clipboard()->setText(pasted);
    for (auto _ : state) {
        window.expression->paste_from(QClipboard::Clipboard);
        window.expression->clear();
    }
    benchmark::DoNotOptimize(window.sub_result->text());
}
BENCHMARK_CAPTURE(bm_paste, amount, QStringLiteral("1.234,56 ₺"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bm_paste, plain, QStringLiteral("1.234,56"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bm_paste, column_of_12, QStringLiteral("1.234,56 TL\n").repeated(12))
    ->Unit(benchmark::kMicrosecond);
// Refused after cleaning: past the field's limit.
BENCHMARK_CAPTURE(bm_paste, refused_32767, QStringLiteral("12 345 TL+").repeated(3277).left(32767))
    ->Unit(benchmark::kMicrosecond);

// A fixed count, for counting instructions per keystroke under callgrind.
void fixed_iterations(benchmark::internal::Benchmark* benchmark) {
    if (const int n = qEnvironmentVariableIntValue("VELKOR_TYPING_ITERATIONS"); n > 0)
        benchmark->Iterations(n);
}

} // namespace

BENCHMARK(bm_window_construction)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_preview_keystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(bm_return_with_history)->Unit(benchmark::kMicrosecond);
BENCHMARK(bm_return_with_long_history)->Unit(benchmark::kMicrosecond);
BENCHMARK(bm_return_burst_memory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    // Offscreen on a desktop's screen: on Qt's own, 800 × 600, the window tightens itself.
    QTemporaryFile screens;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((platform.isEmpty() || platform == "offscreen") && screens.open()) {
        screens.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920,
                         "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    for (const char* text : {"255+6505", "sqrt(144)+5^2", "sin(30)", "log(1000)", "1.234,5×2",
                             "sin(30)+cos(60)", "(250 + 175) ÷ 5", "0.125*8"}) {
        auto* typing =
            benchmark::RegisterBenchmark((std::string("bm_typing_in_window/") + text).c_str(),
                                         bm_typing_in_window, QString::fromUtf8(text));
        fixed_iterations(typing);
    }
    // Each doubtful text (the notice open) beside the same keystrokes on its Turkish form.
    const QString doubtful_sum = QStringLiteral("0.125+").repeated(49) + QStringLiteral("12,5*8");
    const QList<std::pair<std::string, QString>> keystrokes = {
        {"short, doubtful", QStringLiteral("0.125*8")},
        {"short, plain", QStringLiteral("0,125*8")},
        {"300 characters, doubtful", doubtful_sum},
        {"300 characters, plain", QString(doubtful_sum).replace(u'.', u',')},
    };
    for (const auto& [name, text] : keystrokes) {
        auto* typing =
            benchmark::RegisterBenchmark(("bm_keystroke/" + name).c_str(), bm_keystroke, text);
        fixed_iterations(typing);
    }
    for (const auto& [name, code, typed] :
         {std::tuple{"operator", Qt::Key_Asterisk, "*"}, std::tuple{"digit", Qt::Key_7, "7"}}) {
        auto* key =
            benchmark::RegisterBenchmark((std::string("bm_key_after_return/") + name).c_str(),
                                         bm_key_after_return, code, QString(typed));
        key->Unit(benchmark::kMicrosecond);
        fixed_iterations(key);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
