#pragma once

// HOOK for the global lookup dialogs (TF_PesquisaGlobal, TF_PesquisaGlobal2,
// TF_PesquisaGlobal5, TF_PesquisaGlobal5Report). The library's load and
// LibExit reach them only through these two functions; the framework's
// lookup dialogs fill them in.
namespace orbelan::frame {

// At load, before F_Erro: creates F_PesquisaGlobal, F_PesquisaGlobal2,
// F_PesquisaGlobal5 and F_PesquisaGlobal5Report, in this order. The last
// one is handed to OwnedByApplication (Library.h), which frees it at unload.
void CriaPesquisasGlobais();

// In LibExit, before F_Erro: for F_PesquisaGlobal, F_PesquisaGlobal2 and
// F_PesquisaGlobal5, in this order, clears the global and frees the dialog.
void LiberaPesquisasGlobais();

} // namespace orbelan::frame
