#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QTest>

// Runs every case of `tests`, or with VELKOR_SHARD=i/n only every n-th case from the i-th on
// (each function without rows, and each row of the others), so that n processes, each on a
// server of its own, share one slow group.
int run_test_shard(QObject& tests, int argc, char* argv[]);

#define VELKOR_SESSION_MAIN(TestObject)                                                            \
    int main(int argc, char* argv[]) {                                                             \
        QCoreApplication app(argc, argv);                                                          \
        TestObject tests;                                                                          \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return run_test_shard(tests, argc, argv);                                                  \
    }
