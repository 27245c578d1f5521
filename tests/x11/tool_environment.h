#pragma once

#include <QProcessEnvironment>
#include <QStringList>

// The helpers (xdotool, xclip, wtype, the AT-SPI client, the compositor) read their arguments
// and the clipboard in the locale they are given: under a caller without one (cron, env -i, a
// container) xdotool cannot send "×". They always get UTF-8, whatever the caller has.
inline QProcessEnvironment tool_environment(QProcessEnvironment env) {
    for (const QString& name : env.keys())
        if (name.startsWith(u"LC_")) env.remove(name);
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return env;
}

// The program's environment with a test's own settings on top. A locale the test names holds:
// the caller's LC_ALL or LC_* would otherwise override its LANG.
inline QProcessEnvironment with_settings(QProcessEnvironment env,
                                         const QProcessEnvironment& extra) {
    const QStringList names = extra.keys();
    if (names.contains(QStringLiteral("LANG")) || names.contains(QStringLiteral("LC_ALL")))
        for (const QString& name : env.keys())
            if (name.startsWith(u"LC_") || name == u"LANGUAGE") env.remove(name);
    for (const QString& name : names)
        env.insert(name, extra.value(name));
    return env;
}
