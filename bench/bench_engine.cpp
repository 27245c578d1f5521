// evaluate + fmt_num, as one keystroke of the preview costs, over typical, long and hostile texts.
// Peak memory is GMP's heap (where every large number lives), reported per case as peak_MB.
#include "display_result.h"
#include "fmt_num.h"
#include "safe_calculator.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>

namespace {

// Bytes GMP holds now, and the most it has held since run_case last reset the peak. Both are plain
// counters without locking, so they rely on GMP being used from one thread at a time.
std::size_t g_current = 0;
std::size_t g_peak = 0;

void* track_alloc(std::size_t size) {
    g_current += size;
    g_peak = std::max(g_peak, g_current);
    return std::malloc(size);
}
// GMP passes the old size to its realloc and free hooks, so the blocks need no size header of
// their own.
void* track_realloc(void* p, std::size_t old_size, std::size_t new_size) {
    // Unsigned wrap-around makes shrinking work too: going from 64 to 16 bytes adds 2^64 - 48 on a
    // 64-bit build, which lowers the total by 48.
    g_current += new_size - old_size;
    g_peak = std::max(g_peak, g_current);
    return std::realloc(p, new_size);
}
void track_free(void* p, std::size_t size) {
    g_current -= size;
    std::free(p);
}

// piece repeated as often as the normalised text stays within length, then tail.
QString repeat_to(const QString& piece, qsizetype length, const QString& tail = {}) {
    QString text;
    // The tail is measured along with each trial, so it always still fits after the last piece.
    // With "2^", 359 and "2", 179 pieces fit, since 2 * 179 + 1 = 359. A piece must lengthen the
    // normalised text, or the loop would not end; if not even one fits, the tail alone is
    // returned.
    while (velkor::SafeCalculator::normalize(text + piece + tail).size() <= length)
        text += piece;
    return text + tail;
}

// `prefix` and as many "+1" as the length limit allows after it.
QString then_sums(const QString& prefix) {
    // Each "+1" takes two characters and an odd one left over stays unused. The 24 characters of
    // TOWER leave 336, hence 168 sums; a prefix past 360 gets none, because repeated() gives an
    // empty text for a count below one.
    const qsizetype room = 360 - velkor::SafeCalculator::normalize(prefix).size();
    return prefix + QStringLiteral("+1").repeated(room / 2);
}

// The display text, or the failure's message: the preview pays for both.
QString evaluate_and_format(const QString& text) {
    auto shown = velkor::display_result(text);
    return shown ? shown->text : shown.failure().message;
}

void run_case(benchmark::State& state, const QString& text) {
    // The peak restarts from what is held now, so an earlier, larger case cannot show up in this
    // one. Subtracting the same baseline also leaves out memory that outlives a case. The library
    // may call this function several times while it settles on an iteration count, and each call
    // measures afresh.
    g_peak = g_current;
    const std::size_t baseline = g_current;
    for (auto _ : state)
        benchmark::DoNotOptimize(evaluate_and_format(text));
    // A peak, not a sum over iterations, so it is reported as it stands without dividing by their
    // number.
    state.counters["peak_MB"] = double(g_peak - baseline) / (1024.0 * 1024.0);
    state.counters["chars"] = double(velkor::SafeCalculator::normalize(text).size());
}

// The exponents multiply: 15^5 = 759375, so this is 2^759375, a number of 759376 bits from 24
// characters. It must stay above CASES, whose initialiser reads it; within one source file such
// objects are initialised in order of definition.
const QString TOWER = QStringLiteral("((((2^15)^15)^15)^15)^15");

// Benchmark name and text. Repeated pieces end in an operator, so their tail supplies the last
// operand: "fact(170)*" fits 35 times before the "1", which makes 36 factors. The chains are sized
// by hand against the 360-character limit, for example 179 + 1 + 179 = 359 for the parentheses,
// while the 100k text has 100001 characters to exceed it.
const std::vector<std::pair<const char*, QString>> CASES = {
    // typical texts
    {"typical/255+6505", "255+6505"},
    {"typical/sqrt(144)+5^2", "sqrt(144)+5^2"},
    {"typical/sin(30)", "sin(30)"},
    {"typical/log(1000)", "log(1000)"},
    {"typical/1.234,5×2", "1.234,5×2"},
    {"typical/sin(30)+cos(60)", "sin(30)+cos(60)"},
    {"typical/(250 + 175) ÷ 5", "(250 + 175) ÷ 5"},
    {"typical/2^-15", "2^-15"},
    {"typical/fact(25)", "fact(25)"},
    {"typical/12.500,75 − 3.250,5", "12.500,75 − 3.250,5"},
    // failing texts beside succeeding ones of the same length, as typing leaves them
    {"failing/2+", "2+"},
    {"succeeding/23", "23"},
    {"failing/255+", "255+"},
    {"succeeding/2556", "2556"},
    {"failing/sqrt(144)+5^", "sqrt(144)+5^"},
    {"succeeding/sqrt(144)+52", "sqrt(144)+52"},
    {"failing/sin(30)+cos(", "sin(30)+cos("},
    {"succeeding/sin(30)+1000", "sin(30)+1000"},
    {"failing/(250 + 175) ÷", "(250 + 175) ÷"},
    {"succeeding/(250 + 175) 5", "(250 + 175)+5"},
    {"failing/fac (unknown name)", "fac"},
    {"succeeding/125", "125"},
    {"failing/7÷0", "7÷0"},
    {"succeeding/7÷2", "7÷2"},
    // 360-character texts
    {"long/1.234,5×2+...", repeat_to("1.234,5×2+", 358, "1")},
    {"long/sin(30)+...", repeat_to("sin(30)+", 358, "1")},
    {"long/123456789+...", repeat_to("123456789+", 358, "1")},
    // hostile texts
    {"hostile/fact(170)*... (36 factors)", repeat_to("fact(170)*", 359, "1")},
    {"hostile/(fact(170)^15)^15", "(fact(170)^15)^15"},
    {"hostile/((fact(170)^15)^15)^15 refused", "((fact(170)^15)^15)^15"},
    {"hostile/((fact(170)^15)^15)^4", "((fact(170)^15)^15)^4"},
    {"hostile/(fact(170)^15)^15 summed", repeat_to("((fact(170)^15)^15)+", 358, "1")},
    {"hostile/2^759375 tower", TOWER},
    {"hostile/tower*tower refused", TOWER + "*" + TOWER},
    {"hostile/tower//3^50625", TOWER + "//(((3^15)^15)^15)^15"},
    {"hostile/tower/3", TOWER + "/3"},
    {"hostile/log(tower)", "log(" + TOWER + ")"},
    {"hostile/round(tower, -228000)", "round(" + TOWER + ", -228000)"},
    {"hostile/round(5, -10^15)", "round(5, -10^15)"},
    {"hostile/deep parentheses", QString("(").repeated(179) + "1" + QString(")").repeated(179)},
    {"hostile/unary chain", QString("-").repeated(359) + "1"},
    {"hostile/not chain", QString("not ").repeated(89) + "1"},
    {"hostile/power chain", repeat_to("2^", 359, "2")},
    {"hostile/fact(fact(...)) chain",
     QString("fact(").repeated(59) + "3" + QString(")").repeated(59)},
    {"hostile/((fact(170)^15)^4)^15", "((fact(170)^15)^4)^15"},
    {"hostile/((fact(170)^15)^15)^4 repeated, refused",
     repeat_to("((fact(170)^15)^15)^4+", 358, "1")},
    {"hostile/((fact(170)^15)^4)^15 repeated, refused",
     repeat_to("((fact(170)^15)^4)^15+", 358, "1")},
    {"hostile/big quotients repeated",
     repeat_to("((fact(170)^15)^15)^4//(fact(170)^15)^15+", 358, "1")},
    {"hostile/log(((fact(170)^15)^15)^4)", "log(((fact(170)^15)^15)^4)"},
    {"hostile/fuzzer's slowest, refused",
     "------((fact(170))^15)*(--------((fact(170))^11)**6)^15"},
    {"hostile/((fact(170)^15)^15)^2", "((fact(170)^15)^15)^2"},
    {"hostile/large true quotient", "((fact(170)^15)^15)^2/((fact(169)^15)^15)^2"},
    {"hostile/log(tower+1) repeated", repeat_to("log(" + TOWER + "+1)+", 358, "1")},
    {"hostile/(tower+1)/(tower+3) repeated",
     repeat_to("(" + TOWER + "+1)/(" + TOWER + "+3)+", 358, "1")},
    {"hostile/unary chain on tower+1", QString("-").repeated(320) + "(" + TOWER + "+1)"},
    {"hostile/abs chain on tower+1",
     QString("abs(").repeated(60) + TOWER + "+1" + QString(")").repeated(60)},
    {"hostile/round(tower) repeated", repeat_to("round(" + TOWER + ", -228000)+", 358, "1")},
    {"hostile/too long 100k", QString("1+").repeated(50000) + "1"},
    // sums at GMP's own rate: as many as fit, after the largest power and near the budget
    {"hostile/tower, then sums", then_sums(TOWER)},
    {"hostile/96 % of the budget, then sums, refused",
     then_sums("((fact(170)^15)^15)^4*((fact(170)^15)^2)")},
    // evaluated since the budget follows GMP's real costs
    {"pin/tower//tower", TOWER + "//" + TOWER},
    {"pin/round(tower, -5)", "round(" + TOWER + ", -5)"},
    {"pin/round((fact(170)^15)^15, -100000)", "round((fact(170)^15)^15, -100000)"},
    {"pin/(fact(170)^15)^15//(fact(170)^15)^14", "(fact(170)^15)^15//(fact(170)^15)^14"},
    {"pin/six copies of 3^50625 multiplied",
     QStringList(6, "(((3^15)^15)^15)^15").join(QStringLiteral("*"))},
};

const std::vector<QString> TYPED = {
    "255+6505",  "sqrt(144)+5^2",   "sin(30)",         "log(1000)",
    "1.234,5×2", "sin(30)+cos(60)", "(250 + 175) ÷ 5",
};

// Every prefix of a text, one after another, as the preview sees them while it is typed; the
// counter is the time per keystroke.
void bm_typing(benchmark::State& state, const QString& text) {
    // One iteration covers the whole text, from its first character on, so it includes unfinished
    // prefixes such as "255+".
    for (auto _ : state)
        for (qsizetype n = 1; n <= text.size(); ++n)
            benchmark::DoNotOptimize(evaluate_and_format(text.left(n)));
    // The rate is millions of keystrokes per second, and inverting it gives microseconds per
    // keystroke. For "255+6505", 8 prefixes in 40 µs give 0.2, inverted to 5.
    state.counters["per_keystroke_us"] = benchmark::Counter(
        double(text.size()) / 1e6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void bm_fmt_num_4297_digits(benchmark::State& state) {
    // Evaluated once outside the loop, so only the formatting is timed. 170! is about 7.26 *
    // 10^306, so its 14th power is about 10^4296.05, which has 4297 digits.
    const velkor::Value value = velkor::SafeCalculator().evaluate("fact(170)^14");
    for (auto _ : state)
        benchmark::DoNotOptimize(velkor::fmt_num(value));
}

} // namespace

int main(int argc, char** argv) {
    // Installed before any case is evaluated: a block allocated elsewhere but freed through
    // track_free would subtract bytes that were never added and wrap the counter.
    mp_set_memory_functions(track_alloc, track_realloc, track_free);
    for (const auto& [name, text] : CASES)
        benchmark::RegisterBenchmark(name, run_case, text);
    // The joined name is a temporary, which is enough because the library keeps its own copy.
    for (const QString& text : TYPED)
        benchmark::RegisterBenchmark(("typing/" + text).toStdString().c_str(), bm_typing, text);
    benchmark::RegisterBenchmark("fmt_num/4297-digit whole", bm_fmt_num_4297_digits);
    // Reads the library's own flags, such as a name filter, so it has to come before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
