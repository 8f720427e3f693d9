/*
 * Sets up a record editor purely by configuration: the constructor passes the behaviour switches
 * and hints to RecordEditor, then attaches a translator for the menu captions.
 */
#include "framework/C_DetailGrid2.h"

#include "platform/ui/Language.h"

namespace orbelan::framework {

namespace {

using Caption = ui::TranslatedText;

// Each row holds an object name, the property to set, and the Portuguese, Spanish and English
// texts. The name must match the object's; "&" marks the access key, so "E&xit" answers to X.
constexpr Caption kCaptions[] = {
    {"Adiciona1", Caption::Property::Caption, "&Adiciona", "&Añade", "&Adds"},
    {"Exclui1", Caption::Property::Caption, "&Exclui", "&Borra", "&Delete"},
    {"Novo1", Caption::Property::Caption, "&Novo", "&Nuevo", "&New"},
    {"Sair1", Caption::Property::Caption, "&Sair", "&Salir", "E&xit"},
};

} // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent)
    : RecordEditor({.gravaRunsExitCheck = true,
                    .closeRunsExitCheck = false,
                    .consultaKeepsStates = false,
                    .showChecksFirstField = true,
                    .mainTableBeforeRights = false,
                    .novoHint = "Grava e insere um novo registro",
                    .gravaHint = "Grava e fecha a tela",
                    .sairHint = "Fechar a tela",
                    .modificaKey = QKeySequence(Qt::ALT | Qt::Key_Return)},
                   parent)
{
    setObjectName(QStringLiteral("F_DetailGrid2"));
    // Created after the base constructor, so the base's objects already exist.
    auto* translator = new ui::WindowTranslator(*this, kCaptions);
    translator->setObjectName(QStringLiteral("siLang_F_DetailGrid2"));
}

} // namespace orbelan::framework
