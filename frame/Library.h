#pragma once

#include <libpq-fe.h>

class QObject;

// The library's lifetime: load, attach to the host's connection, unload.
namespace orbelan::frame {

class TF_Erro;
class TDataModule_Library;

// Created at load, freed by LibExit.
extern TF_Erro* F_Erro;
extern TDataModule_Library* DataModule_Library;

// The load step: the lookup dialogs, F_Erro and DataModule_Library, in this
// order; the short date format "dd/mm/yyyy". Needs the QApplication.
void BlocoPrincipal();
bool Loaded();

// Takes over the host's open connection: installs F_Erro's Translate as the
// handler of every error escaping an event handler of the library's windows,
// attaches Data_Base to `host`, replaces its parameters by the host's session
// rows (read and deleted) and selects the language from "LANGUAGE". Steps
// already done stay done when one fails; the error reaches the caller. A
// repeated call that finds no rows leaves no parameters and language 1.
void DBSync(PGconn* host);

// Frees the lookup dialogs, F_Erro and DataModule_Library, each global
// cleared first. What OwnedByApplication holds stays until unload.
void LibExit();

// Objects the library frees only when it is unloaded (while the host's
// QApplication still exists).
void OwnedByApplication(QObject* object);
void ReleaseApplicationObjects();

} // namespace orbelan::frame
