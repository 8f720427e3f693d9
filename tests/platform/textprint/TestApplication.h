#pragma once

#include <QApplication>

// The process's QApplication for tests that paint or show windows. It is
// never destroyed: Qt's own statics are gone by the time static objects die.
inline QApplication& testApplication()
{
    static int argc = 1;
    static char name[] = "orbelan-test";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}
