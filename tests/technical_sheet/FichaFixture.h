#pragma once

#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <QString>

#include <ostream>
#include <string>

inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace orbelan::technical_sheet::testing {

// Sheets of the fixture:
//  1 LINGUICA (P, KG): 12 C TEMPERO (seq 2), 10 G EMBALAGEM, 11 M CARNE
//    (seq 1); under 10: 14 C TEMPERO (seq 1), 15 C VAZIA (seq 2), 13 M
//    CAIXA (seq 3, with substitute FILME)
//  2 TEMPERO (C, KG, factor 10, conversion CX 5): 21 C MIX ERVAS, 20 M SAL
//  3 MIX ERVAS (C, KG): 30 M PIMENTA
//  4 VAZIA (C, UN): no items
//  5 CICLO A (C) uses 6; 6 CICLO B (C) uses 5 and SAL
extern const char* const Fichas;

void criaAplicacao();

// A fresh database with the fixture's sheets, attached as Data_Base, with
// scripted dialogs and modal windows.
class FichaFixture : public ::testing::Test {
protected:
    FichaFixture();
    ~FichaFixture() override;

    // The first column of the first row of `sql` as text ("" when null or none).
    std::string valor(const std::string& sql) const;

    bool aplicacao_ = (criaAplicacao(), true);
    orbelan::testing::TestDatabase banco;
    PGconn* conexao = nullptr;
    db::Database database{"Data_Base"};
    ui::DialogScript dialogos;
    ui::ModalScript modais;
};

} // namespace orbelan::technical_sheet::testing
