/*
 * Creates the four global lookup dialogs and frees three of them; F_PesquisaGlobal5Report is left
 * to ReleaseApplicationObjects, so it outlives LiberaPesquisasGlobais.
 */
#include "frame/LookupDialogs.h"

#include "frame/Library.h"

#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/PesquisaGlobal5.h"
#include "framework/PesquisaGlobal5Report.h"

namespace orbelan::frame {

namespace {

template <class T>
void freeDialog(T*& global)
{
    // The global is null before the destructor runs, so code reached from there cannot use a
    // half-destroyed dialog.
    T* dialog = global;
    global = nullptr;
    delete dialog;
}

} // namespace

void CriaPesquisasGlobais()
{
    framework::F_PesquisaGlobal = new framework::TF_PesquisaGlobal;
    framework::F_PesquisaGlobal2 = new framework::TF_PesquisaGlobal2;
    framework::F_PesquisaGlobal5 = new framework::TF_PesquisaGlobal5;
    framework::F_PesquisaGlobal5Report = new framework::TF_PesquisaGlobal5Report;
    OwnedByApplication(framework::F_PesquisaGlobal5Report);
    // LiberaPesquisasGlobais does not clear this global, so the dialog's own destruction does,
    // whoever deletes it.
    QObject::connect(framework::F_PesquisaGlobal5Report, &QObject::destroyed,
                     [] { framework::F_PesquisaGlobal5Report = nullptr; });
}

void LiberaPesquisasGlobais()
{
    freeDialog(framework::F_PesquisaGlobal);
    freeDialog(framework::F_PesquisaGlobal2);
    freeDialog(framework::F_PesquisaGlobal5);
}

} // namespace orbelan::frame
