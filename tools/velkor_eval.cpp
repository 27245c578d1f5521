// Batch evaluation for scripts, tests and benchmarks: one UTF-8 expression per input line,
// exactly one output line for each.
#include "evaluation_error.h"
#include "fmt_num.h"
#include "messages.h"
#include "safe_calculator.h"

#include <QStringDecoder>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

std::string describe(const velkor::Value& value, bool raw) {
    return raw ? value.raw_text() : velkor::fmt_num(value).toStdString();
}

std::string evaluate_line(const std::string& line, bool raw) {
    const std::string error_prefix = raw ? "error " : "Hata: ";
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(QByteArrayView(line.data(), qsizetype(line.size())));
    if (decoder.hasError()) return error_prefix + velkor::messages::INVALID_UTF8.toStdString();
    try {
        return describe(velkor::SafeCalculator(QStringLiteral("DEG")).evaluate(text), raw);
    } catch (const velkor::EvaluationError& error) {
        return error_prefix + error.message().toStdString();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    bool raw = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--raw") == 0) {
            raw = true;
        } else {
            std::fprintf(stderr, "kullanım: velkor_eval [--raw] < ifadeler.txt\n");
            return 2;
        }
    }
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::cout << evaluate_line(line, raw) << '\n' << std::flush;
    }
    return 0;
}
