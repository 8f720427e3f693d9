/*
 * Configures a record editor whose captions and questions come from one translator, and adds
 * sorting by a grid title. RecordEditor gets its switches at construction and obtains the question
 * texts through the two overrides, which look them up in the translator by identifier.
 */
#include "framework/C_DetailGrid5.h"

#include "framework/MarkerSort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Language.h"

namespace orbelan::framework {

namespace {

using Caption = ui::TranslatedText;

// A button and its menu item are separate objects, so "&Novo" and "&Sair" appear once for each.
constexpr Caption kCaptions[] = {
    {"Adiciona1", Caption::Property::Caption, "&Adiciona", "&Añade", "&Adds"},
    {"B_Novo", Caption::Property::Caption, "&Novo", "&Nuevo", "&New"},
    {"Novo1", Caption::Property::Caption, "&Novo", "&Nuevo", "&New"},
    {"B_Sair", Caption::Property::Caption, "&Sair", "&Salir", "E&xit"},
    {"Sair1", Caption::Property::Caption, "&Sair", "&Salir", "E&xit"},
    {"Exclui1", Caption::Property::Caption, "&Exclui", "&Borra", "&Delete"},
};

// The identifiers are the keys used by deleteQuestion and closeQuestion; change them together.
constexpr ui::TranslatedMessage kMessages[] = {
    {"IDS_0", "Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"},
    {"IDS_1", "Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"},
};

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent)
    : RecordEditor({.gravaRunsExitCheck = false,
                    .closeRunsExitCheck = true,
                    .consultaKeepsStates = true,
                    .showChecksFirstField = false,
                    .mainTableBeforeRights = true,
                    .novoHint = "Gravar e inserir um registro",
                    .gravaHint = "Gravar e fechar a tela",
                    .sairHint = "Fechar a janela",
                    .modificaKey = QKeySequence(Qt::Key_Return)},
                   parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    siLang_F_DetailGrid5 = new ui::WindowTranslator(*this, kCaptions, kMessages);
    siLang_F_DetailGrid5->setObjectName(QStringLiteral("siLang_F_DetailGrid5"));
}

// Reads the translator, which is created in this class's constructor, so it must not be called
// while the base is still being built.
QString TF_DetailGrid5::deleteQuestion() const
{
    return siLang_F_DetailGrid5->message("IDS_0");
}

QString TF_DetailGrid5::closeQuestion() const
{
    return siLang_F_DetailGrid5->message("IDS_1");
}

void TF_DetailGrid5::CliqueTitulo(ui::DataGrid& grid, int column)
{
    ui::WaitCursor wait;
    db::Field* field = grid.fieldAt(column);
    // Without a field or a source there is nothing to sort, and the query stays as it is.
    if (!field || !grid.dataSource())
        return;
    db::Query& query = grid.dataSource()->query();
    markerSort(query.sql(), field->name());
    query.open();
}

} // namespace orbelan::framework
