#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTest>
#include <memory>

// How every session group starts: its servers once, in initTestCase, and a fresh calculator
// before each case, stopped after it. `Session` is X11Session or WaylandSession; a failure to
// start fails the case (or, where the group may do without its servers, skips the group).
template <class Session> class SessionFixture {
public:
    enum class Missing { Fails, Skips };

    void start_servers(Missing missing = Missing::Fails) {
        session_ = std::make_unique<Session>();
        QString error;
        if (session_->start(&error)) return;
        if (missing == Missing::Skips) QSKIP(qPrintable(QStringLiteral("no servers: ") + error));
        QFAIL(qPrintable(error));
    }
    template <class... Settings> void start_calculator(const Settings&... settings) {
        QString error;
        QVERIFY2(session_->start_calculator(&error, settings...), qPrintable(error));
    }
    void stop_calculator() {
        if (session_) session_->stop_calculator();
    }

    Session* operator->() const { return session_.get(); }

private:
    std::unique_ptr<Session> session_;
};
