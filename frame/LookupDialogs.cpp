#include "frame/LookupDialogs.h"

#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/PesquisaGlobal5.h"

namespace orbelan::frame {

namespace {

template <class T>
void freeDialog(T*& global)
{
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
    // F_PesquisaGlobal5Report (the multi-select lookup) joins here once it exists.
}

void LiberaPesquisasGlobais()
{
    freeDialog(framework::F_PesquisaGlobal);
    freeDialog(framework::F_PesquisaGlobal2);
    freeDialog(framework::F_PesquisaGlobal5);
}

} // namespace orbelan::frame
