// Times evaluate + fmt_num on every file of a fuzzing corpus and lists the slowest inputs:
//   bench_corpus <corpus folder> [how many to list]
// Each input is run three times and its best time kept, so a busy machine shows less noise.
#include "display_result.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double seconds_for(const QString& text) {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        static_cast<void>(velkor::display_result(text));
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "kullanım: bench_corpus <klasör> [adet]\n");
        return 2;
    }
    const int listed = argc > 2 ? std::atoi(argv[2]) : 5;
    struct Timing {
        double seconds;
        QString name;
        QByteArray bytes;
    };
    std::vector<Timing> timings;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        timings.push_back({seconds_for(QString::fromUtf8(bytes)), name, bytes});
    }
    std::sort(timings.begin(), timings.end(),
              [](const Timing& a, const Timing& b) { return a.seconds > b.seconds; });
    std::printf("%zu inputs\n", timings.size());
    for (int i = 0; i < listed && i < int(timings.size()); ++i)
        std::printf("%9.3f ms  %s  %s\n", timings[i].seconds * 1e3, qPrintable(timings[i].name),
                    timings[i].bytes.left(120).toPercentEncoding(" ()+-*/^%.,#").constData());
    return 0;
}
