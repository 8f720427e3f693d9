#include "frame/Library.h"

#include <QApplication>

// Entry points of the library. Errors reach the host as C++ exceptions: the
// host is C++, built with the same compiler.
#define ORBELAN_EXPORT extern "C" __attribute__((visibility("default")))

// `application` and `session` carry nothing the library reads.
ORBELAN_EXPORT void DBSync(void* application, PGconn* connection, void* session)
{
    orbelan::frame::DBSync(connection);
}

ORBELAN_EXPORT void LibExit()
{
    orbelan::frame::LibExit();
}

namespace {

// Load and unload of the shared library. A host that loads the library
// before it creates its QApplication gets the load step in DBSync.
struct Lifetime {
    Lifetime()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            orbelan::frame::BlocoPrincipal();
    }
    ~Lifetime()
    {
        if (QCoreApplication::instance())
            orbelan::frame::ReleaseApplicationObjects();
    }
} lifetime;

} // namespace
