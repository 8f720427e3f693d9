#include "frame/Library.h"

#include <QApplication>

namespace {

// Load and unload of the shared library. A host that loads the library
// before it creates its QApplication gets the load step in DBSync. This file
// is linked last, so that the load step runs after the static
// initialization of every other part.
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
