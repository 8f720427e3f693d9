/*
 * Checks the lookup codes of a product row against the database and stops at the first one that
 * has no matching row. Each code passes through the cheap tests on the row before a lookup is
 * made. A failure shows a message, moves the focus to the field and throws, so the caller's work
 * does not go on.
 */
#include "products/lookups/ChecagemPesquisasProduto.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Language.h"
#include "products/list_and_editor/PaginasProdutoDetalhe.h"
#include "products/list_and_editor/RegrasProduto.h"
#include "products/lookups/CamposPesquisaProduto.h"

#include <QString>

#include <algorithm>
#include <string_view>

namespace orbelan::products {

namespace {

bool semCodigo(const db::Value& v)
{
    if (v.isNull())
        return true;
    const std::string texto = v.toString();
    // Compared as text because some codes, such as the units, need not be numbers.
    return texto.empty() || texto == "0";
}

// Searches depth first, the item itself before its children, and returns null when no control has
// the name.
const ItemPagina* procura(const ItemPagina& item, std::string_view nome)
{
    if (nome == item.nome)
        return &item;
    for (const auto& filho : item.itens)
        if (const ItemPagina* achado = procura(filho, nome))
            return achado;
    return nullptr;
}

// The field's own message when it has one that names it alone; else one
// naming the field by its caption.
QString mensagem(const CampoPesquisaProduto& c)
{
    const auto& campos = camposPesquisaProduto();
    const auto iguais = std::count_if(campos.begin(), campos.end(), [&c](const CampoPesquisaProduto& outro) {
        return std::string_view(outro.mensagem) == c.mensagem;
    });
    // The default layout message is shared by four fields, so it wouldn't tell the user which one
    // is wrong; those get the caption text, as do fields with an empty message.
    if (*c.mensagem && iguais == 1)
        return QString::fromUtf8(c.mensagem);
    const ItemPagina* item = procura(paginasProdutoDetalhe(), c.edit);
    static constexpr UserText naoCadastrado{"O código informado em \"%1\" não está cadastrado no Sistema!",
                                            "¡El código informado en \"%1\" no está registrado en el Sistema!",
                                            "The code given in \"%1\" is not registered in the System!"};
    return ui::localizedText(naoCadastrado, {QString::fromUtf8(item ? item->legenda : c.edit)});
}

bool achado(const CampoPesquisaProduto& c, const db::Query& produto)
{
    const QString condicao = c.condicao ? QString::fromStdString(c.condicao(produto)) : QString();
    // Asks for the key column itself, so NULL means that no row matched. Asking for the
    // description would also reject a row whose description is NULL, and one entry has no
    // description column.
    return !frame::RetornaValorCampo(QString::fromUtf8(c.tabela), QString::fromUtf8(c.chave), QString::fromUtf8(c.chave),
                                     produto.fieldByName(c.campo).value(), condicao)
                .isNull();
}

} // namespace

void checaCodigosPesquisa(db::Query& produto, EditorProduto& editor)
{
    const bool inclusao = produto.state() == db::DatasetState::Insert;
    for (const CampoPesquisaProduto& c : camposPesquisaProduto()) {
        const db::Field& codigo = produto.fieldByName(c.campo);
        // The lookup comes last, so it runs only for codes that need it. When editing, an
        // unchanged code passes even if its row has since become inactive; on insert, every filled
        // code is looked up.
        if (semCodigo(codigo.value()) || (!inclusao && codigo.value() == codigo.oldValue()) || achado(c, produto))
            continue;
        ui::showMessage(mensagem(c), ui::MessageKind::Warning);
        editor.focaControle(c.edit);
        // Leaves the loop too, so the user gets one message at a time.
        throw SilentAbort();
    }
}

} // namespace orbelan::products
