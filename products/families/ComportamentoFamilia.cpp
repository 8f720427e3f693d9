/*
 * Puts a family completion step in front of the exit check that the product editor's family field
 * already has. The behaviour is added to the caller's list and does its work when it is linked to
 * an editor.
 */
#include "products/families/ComportamentoFamilia.h"

#include "platform/ui/ExitCheck.h"
#include "products/families/TF_Familia.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"

#include <QLineEdit>

namespace orbelan::products {

namespace {

class CompletaFamilia : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        auto* familia = editor.controle<QLineEdit>("edtFamilia");
        // Taken before the new check is set and kept in the lambda, so the earlier check still
        // runs, after the completion.
        const ui::ExitCheck anterior = ui::takeExitCheck(*familia);
        ui::setExitCheck(*familia, [&editor, familia, anterior] {
            bool numero = false;
            const double codigo = familia->text().trimmed().toDouble(&numero);
            // Empty or non-numeric text such as "12a" skips the completion but not the earlier
            // check.
            if (editor.lista().estado.vPermissaoProdutoPD && numero)
                completaFamilia(codigo);
            if (anterior)
                anterior();
        });
    }
    void exibe(TF_ProdutosDetalhe&) override {}
};

} // namespace

void adicionaComportamentoFamilia(std::vector<std::unique_ptr<ComportamentoProduto>>& lista)
{
    lista.push_back(std::make_unique<CompletaFamilia>());
}

} // namespace orbelan::products
