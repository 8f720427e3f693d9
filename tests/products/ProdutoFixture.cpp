/*
 * Holds the rows that product tests start from, and a fixture that runs the product rules on a
 * dataset without the list window. The constructor loads the rows, attaches a connection and ties
 * the dataset's insert and post events to the rules. A test then opens the list with abreLista,
 * goes to a product with vaiPara, changes fields and calls grava, which posts and hands back the
 * message shown, if there was one.
 */
#include "tests/products/ProdutoFixture.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Errors.h"
#include "platform/ui/Language.h"

#include <libpq-fe.h>

namespace orbelan::products::testing {

// The generated products 1, 2 and 3 become 10 PICANHA, 20 FIGADO and 30 LINGUICA. An UPDATE reads
// the old values throughout, so the CASE conditions still see 1 to 3 although the same statement
// multiplies the code by ten: families are 1, 1 and 2, groups 1, 2 and 3. Material 20 ends with
// ativo 'B', the others with 'D'. After setval to 30, the sequence gives 31 next.
const char* const Cadastro = R"SQL(
INSERT INTO zorpa.config_zorpa VALUES (1, 0, NULL, NULL, 0);
INSERT INTO zorpa_mat.familia VALUES (1, 'BOVINOS'), (2, 'SUINOS');
INSERT INTO zorpa_mat.grupo VALUES (1, 'CORTES', 1), (2, 'MIUDOS', 1), (3, 'EMBUTIDOS', 2);
INSERT INTO zorpa_mat.unidade_medida VALUES ('KG', 'QUILOGRAMA'), ('UN', 'UNIDADE');
INSERT INTO zorpa_mat.almoxarifado VALUES (1, 'CAMARA FRIA');
INSERT INTO zorpa_mat.camara VALUES (1, 10, 'CAMARA 10');
INSERT INTO zorpa_mat.endereco_almoxarifado VALUES (1, 1, 1, 'RUA A', 'A-01');
INSERT INTO zorpa_ven.categoria_sif VALUES (1, 'IN NATURA');
INSERT INTO zorpa_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm)
  VALUES (1, '02013000', '02013000');
SELECT zorpa_ven.gera_produtos(3);
UPDATE zorpa_ven.produto SET codigo_produto = codigo_produto * 10, codigo_material = codigo_material * 10,
       descricao = CASE codigo_produto WHEN 1 THEN 'PICANHA' WHEN 2 THEN 'FIGADO' ELSE 'LINGUICA' END,
       codigo_familia = CASE WHEN codigo_produto < 3 THEN 1 ELSE 2 END,
       codigo_grupo = codigo_produto, id_classificacao_fiscal = 1, codigo_barra = '789' || codigo_produto;
UPDATE zorpa_mat.material SET codigo_material = codigo_material * 10, ativo = 'D';
UPDATE zorpa_mat.material SET ativo = 'B' WHERE codigo_material = 20;
UPDATE zorpa_ven.produto SET data_criacao = '2024-03-15 10:00:00', usuario_criacao = 'ANA' WHERE codigo_produto = 10;
INSERT INTO zorpa_mat.estoque SELECT codigo_material, 1 FROM zorpa_ven.produto;
INSERT INTO zorpa_ven.produto_pcp (id, sequencial_produto, id_idioma, descricao)
  SELECT sequencial_produto, sequencial_produto, 1, descricao FROM zorpa_ven.produto;
INSERT INTO zorpa_ven.produto_ean (id_produto_ean, sequencial_produto, padrao, codigo_barra)
  SELECT sequencial_produto, sequencial_produto, 13, codigo_barra FROM zorpa_ven.produto;
SELECT setval('zorpa_mat.sq_codigo_material', 30);
)SQL";

// Only sets the statements. The product parameter has to be given a value before either query is
// opened.
EditorFalso::EditorFalso(db::Database& database) : descricao(database), ean13(database)
{
    descricao.sql().assign({"SELECT * FROM ZORPA_VEN.PRODUTO_PCP WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"});
    ean13.sql().assign({"SELECT * FROM ZORPA_VEN.PRODUTO_EAN WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"});
}

// Runs the frame's own check of required fields, with the names converted to its list type.
void EditorFalso::verificaCamposObrigatorios(db::Query& produto, const std::vector<std::string>& campos)
{
    QStringList nomes;
    for (const auto& campo : campos)
        nomes << QString::fromStdString(campo);
    frame::VerificaCamposObrigatorios(produto, nomes, &janela);
}

bool garanteAplicacao()
{
    // Static because QApplication refers to argc and argv for its whole life, which goes on after
    // this function returns.
    static int argc = 1;
    static char nome[] = "test_products";
    static char* argv[] = {nome, nullptr};
    // An application that already exists is kept as it is, and its language is not touched.
    if (!QApplication::instance()) {
        new QApplication(argc, argv);
        // The session's language, as DBSync selects it.
        ui::languageDispatcher().setActiveLanguage(ui::Language::Portuguese);
    }
    return true;
}

ProdutoFixture::ProdutoFixture()
{
    testDatabase.exec(Cadastro);
    connection = testDatabase.connect();
    database.attach(connection);
    dados.Q_Produto.events().afterInsert = [this](db::Query& q) { regras.Q_ProdutoAfterInsert(q); };
    dados.Q_Produto.events().beforePost = [this](db::Query& q) { regras.Q_ProdutoBeforePost(q); };
}

ProdutoFixture::~ProdutoFixture()
{
    // The dataset closes before its database, and the connection is freed last, when neither uses
    // it any more.
    dados.Q_Produto.close();
    database.close();
    PQfinish(connection);
}

void ProdutoFixture::abreLista(const FiltroProdutos& filtro)
{
    dados.reabre(filtro);
}

void ProdutoFixture::vaiPara(int codigo)
{
    ASSERT_TRUE(dados.Q_Produto.locate("CODIGO_PRODUTO", db::Value(codigo))) << codigo;
    // Records the code as the one before editing. It is not reached if the product is not in the
    // list, because ASSERT_TRUE returns first.
    edicao.v_codigo_produto_old = codigo;
}

// Returns the last dialog shown during this post, or "" if there was none. Dialogs from earlier
// steps do not count: with two shown before and one by the post, 3 > 2 and the third is returned.
// A SilentAbort ends the post quietly, while other exceptions reach the test.
std::string ProdutoFixture::grava()
{
    const auto antes = dialogs->shown().size();
    try {
        dados.Q_Produto.post();
    } catch (const SilentAbort&) {
    }
    return dialogs->shown().size() > antes ? dialogs->shown().back().text.toStdString() : std::string{};
}

// Walks the dataset in its own order and leaves it at the end, so a test that goes on editing has
// to call vaiPara again.
std::vector<int> ProdutoFixture::codigosListados()
{
    std::vector<int> codigos;
    auto& q = dados.Q_Produto;
    for (q.first(); !q.eof(); q.next())
        codigos.push_back(static_cast<int>(q.fieldByName("CODIGO_PRODUTO").asInteger()));
    return codigos;
}

} // namespace orbelan::products::testing
