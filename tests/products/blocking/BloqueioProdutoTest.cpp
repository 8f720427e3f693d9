/*
 * Presses the block/unblock button of the product list on a seeded database and compares what is
 * left behind: history rows, stored PDFs, messages and the row's state. The fixture seeds the
 * tables, opens the list on its own connection, swaps the PDF report for a small fake and makes
 * the wanted product current. Each answer to a dialog is queued before the click that opens it,
 * because the whole operation runs inside that click. Afterwards the tables are read back with SQL
 * as single strings, so that one comparison covers rows, order and absence. Flags in the fixture
 * steer the fake report and may be set after the list is open.
 */
#include "tests/products/ProdutoFixture.h"

#include "framework/NumEdit.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "products/blocking/TF_Motivo_Bloqueio.h"
#include "products/list_and_editor/ProdutoSql.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/copy/TF_ProdutosCopiar.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/ConfigFile.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <libpq-fe.h>

#include <algorithm>
#include <stdexcept>

using namespace orbelan;
using namespace orbelan::products;
using namespace orbelan::products::testing;

namespace {

// Reasons of both types, one inactive.
const char* const Motivos = R"SQL(
INSERT INTO zorpa_mat.motivo_bloqueio_material VALUES
  (1, 'AVARIA NA EMBALAGEM', 1, 'B'), (2, 'LIBERADO PELA QUALIDADE', 1, 'D'), (3, 'MOTIVO ANTIGO', 0, 'D');
UPDATE zorpa.config_zorpa SET ativa_cad_produto_suprimento = 1;
INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 0, 1);
)SQL";

// The product list as the host opens it, with PDFs written by a fake
// generator that records the sectors asked for.
class BloqueioFixture : public ::testing::Test {
protected:
    // The application object is ensured before a test builds widgets. Motivos runs after Cadastro
    // because it changes the configuration with an UPDATE, which has no effect on rows that are
    // not there yet.
    BloqueioFixture()
    {
        garanteAplicacao();
        banco.exec(Cadastro);
        banco.exec(Motivos);
    }
    // The order matters: the list goes first because it works on the database, then the database
    // lets go of the connection, and last the connection is closed. Leaving the list to its member
    // destructor would be too late, since that runs after this body. A test that never opened the
    // list has a null connexion here.
    ~BloqueioFixture() override
    {
        lista.reset();
        database.close();
        if (conexao)
            PQfinish(conexao);
    }
    // Opens the list on its own connection and leaves it on the given product. SQL that changes
    // permissions or configuration has to run before this call, unless the test makes the list
    // read them again.
    TF_Produtos& abreLista(int codigo)
    {
        conexao = banco.connect();
        // The company belongs to the session, so it is set on the very connection the list will
        // use. The history rows expected in the tests carry this company, 1, as their sixth part.
        PQclear(PQexec(conexao, "SELECT zorpa.pkg_zorpa__set_empresa(1)"));
        database.attach(conexao);
        lista = std::make_unique<TF_Produtos>();
        // Stands in for the report. It reads the two flags at each call, which is why a test can
        // set them once the list is open, and when told to fail it throws before recording a
        // sector or creating a file.
        lista->setGeradorPdf([this](double, char setor) {
            if (falhaPdf)
                throw std::runtime_error("relatório indisponível");
            setores += setor;
            // The letter was appended just before, so the count numbers the files from 1: the
            // first PDF of a test is Produto1.pdf, a name that the failure cases rely on.
            const QString nome = pasta.filePath(QStringLiteral("Produto%1.pdf").arg(setores.size()));
            QFile arquivo(nome);
            arquivo.open(QIODevice::WriteOnly);
            arquivo.write("%PDF-" + QByteArray(1, setor));
            // The header and the sector letter take 6 bytes, and blanks fill the rest. A size of
            // 1049 adds 1043 blanks; the default 0 gives -6, which max turns into no padding. The
            // file is closed when the lambda returns, so the caller finds it complete on disk.
            arquivo.write(QByteArray(std::max<qint64>(tamanhoPdf - 6, 0), ' '));
            arquivos << nome;
            return nome;
        });
        lista->show();
        QApplication::processEvents();
        // Under the workflow the product is on the tab of its approval state.
        if (lista->estado.vUtilizaAprovacaoWorkflow)
            lista->TabControl->setCurrentIndex(ProdutoSql::abaDaSituacao(valor(
                "SELECT situacao_aprovacao_historico FROM zorpa_ven.v_produto WHERE codigo_produto = " +
                std::to_string(codigo))));
        // An EXPECT, since ASSERT needs a function that returns void. If the product is not found
        // the test goes on with another row, and the code printed here explains the failures that
        // follow.
        EXPECT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(codigo))) << codigo;
        return *lista;
    }
    // The reason the user types before pressing OK.
    void escolheMotivo(double motivo)
    {
        // Only queues the step; it runs when the next modal dialog opens, so the reason is
        // captured by value. Casting to a reference throws if that dialog is of another class,
        // instead of typing into the wrong one.
        modais->then([motivo](QDialog& janela) {
            auto& dialogo = dynamic_cast<TF_Motivo_Bloqueio&>(janela);
            dialogo.edtMotivo->setValue(motivo);
            dialogo.B_OK->click();
        });
    }
    // Asks the database itself, so a check does not depend on what the list's datasets happen to
    // hold.
    std::string valor(const std::string& sql)
    {
        return banco.firstValue(sql);
    }
    std::string historico()
    {
        return valor("SELECT coalesce(string_agg(h, ';' ORDER BY h), '<none>') FROM (SELECT concat_ws('/', tipo, "
                     "situacao_aprovacao, setor_aprovacao, motivo, id_motivo_bloqueio_material, codigo_empresa, "
                     "usuario = upper(current_user)) h FROM zorpa_mat.historico_bloqueio_material) x");
    }
    // The stored files in the order of their ids, such as P:%PDF-P;F:%PDF-F. The inner join drops
    // an attachment without a history row, and no attachments give an empty string. Decoding the
    // whole file as UTF-8 works for the fake's plain text.
    std::string anexos()
    {
        return valor("SELECT coalesce(string_agg(a.setor_aprovacao || ':' || convert_from(a.arquivo, 'UTF8'), ';' "
                     "ORDER BY a.id_hist_bloqueio_mat_anexos), '') FROM zorpa_mat.hist_bloqueio_material_anexos a "
                     "JOIN zorpa_mat.historico_bloqueio_material h USING (id_historico_bloqueio_material)");
    }
    // The texts of the message boxes in the order they appeared. The reason dialog is not among
    // them; modais counts that one.
    std::vector<std::string> mensagens() const
    {
        std::vector<std::string> textos;
        for (const auto& d : dialogs->shown())
            textos.push_back(d.text.toStdString());
        return textos;
    }

    orbelan::testing::TestDatabase banco;
    // Closed by this fixture's destructor; null until abreLista connects.
    PGconn* conexao = nullptr;
    db::Database database{"Data_Base"};
    ui::DialogScript dialogs;
    ui::ModalScript modais;
    QTemporaryDir pasta;
    // One letter for each PDF produced, in the order asked for: PF means P first, then F.
    std::string setores;
    // Paths handed to the list, kept to check that the files are gone after storing.
    QStringList arquivos;
    bool falhaPdf = false;
    qint64 tamanhoPdf = 0; // padded to it when larger than its content
    // Declared last, after everything the list and its PDF lambda use.
    std::unique_ptr<TF_Produtos> lista;
};

const std::string Pendente = "OPERAÇÃO NÃO PERMITIDA! Já existe uma Solicitação de Desbloqueio aguardando Aprovação.";
const std::string Reprovada = "OPERAÇÃO NÃO PERMITIDA! A Solicitação de Desbloqueio foi reprovada e não existem novas "
                              "alterações a serem aprovadas.";
// The code and the limits are those of the scenario that sets the range 100 to 200 and unblocks
// product 20; change them together.
const std::string ForaDaFaixa = "Atenção: Não é permitido desbloquear este Produto! O Código: 20 está fora da faixa "
                                "permitida 100 a 200. Verifique nos Parâmetros de Suprimentos.";

struct Cenario {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* nome;
    const char* preparo; // SQL before the list opens
    int produto;
    double motivo;     // 0: the dialog is not expected
    const char* botao; // the button's caption before
    const char* historico;
    const char* setores; // PDFs asked for
    std::string mensagem;
    const char* ativoDepois; // the list row's ATIVO after the reopen
};

class Operacoes : public BloqueioFixture, public ::testing::WithParamInterface<Cenario> {};

// Runs one scenario from the button's caption to the reopened list. The database is prepared
// before the list opens, and the reason is queued before the click.
TEST_P(Operacoes, HistoricoAnexosEMensagens)
{
    const Cenario& c = GetParam();
    if (*c.preparo)
        banco.exec(c.preparo);
    auto& janela = abreLista(c.produto);
    EXPECT_EQ(janela.b_bloquear->text().toStdString(), c.botao);
    if (c.motivo)
        escolheMotivo(c.motivo);
    janela.b_bloquear->click();
    // Tells a refusal that comes before the dialog from one that comes after it: the pending
    // request expects 0 dialogs, the code outside the range expects 1.
    EXPECT_EQ(modais->shown().size(), c.motivo ? 1 : 0) << "the reason dialog opens only when expected";
    EXPECT_EQ(historico(), c.historico);
    EXPECT_EQ(setores, c.setores);
    std::string esperados;
    // Builds the string anexos() should return: PF becomes P:%PDF-P;F:%PDF-F.
    for (char s : std::string(c.setores))
        esperados += std::string(esperados.empty() ? "" : ";") + s + ":%PDF-" + s;
    EXPECT_EQ(anexos(), *c.historico == '<' ? "" : esperados);
    for (const QString& arquivo : arquivos)
        EXPECT_FALSE(QFile::exists(arquivo)) << "the temporary PDF is removed once stored";
    EXPECT_EQ(mensagens(), c.mensagem.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.mensagem});
    // The state is read from the database first and from the list's own row below, so a list that
    // was not reopened cannot pass for an operation that was not written.
    EXPECT_EQ(valor("SELECT ativo FROM zorpa_ven.v_produto WHERE codigo_produto = " + std::to_string(c.produto)),
              c.ativoDepois);
    // Without the workflow the product stays listed and the reopen keeps it current.
    if (!janela.estado.vUtilizaAprovacaoWorkflow) {
        EXPECT_EQ(janela.Q_Produto().fieldByName("CODIGO_PRODUTO").asInteger(), c.produto);
        EXPECT_EQ(janela.Q_Produto().fieldByName("ATIVO").asString(), c.ativoDepois);
    }
}

const char* const Workflow = "INSERT INTO zorpa_mat.parametro_materiais VALUES (1, 1);";

// Without the workflow both operations are approved at once and store both PDFs. With it an
// unblock becomes a pending request, and the PDFs follow the pending change: a fiscal log entry
// gives F, a technical-sheet revision gives P, even after an earlier refusal. Product 10 is also
// outside 100 to 200, yet blocking it is accepted, so the range binds unblocking alone. Reason 2
// is of type D and cannot block, and reason 3 is inactive; both are reported as not found, after
// the dialog.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Operacoes,
    ::testing::Values(
        Cenario{"BloqueiaComDoisAnexos", "", 10, 1, "&Bloquear", "B/A/A/AVARIA NA EMBALAGEM/1/1/t", "PF", "", "B"},
        Cenario{"DesbloqueiaSemWorkflow", "", 20, 2, "&Desbloquear", "D/A/A/LIBERADO PELA QUALIDADE/2/1/t", "PF", "",
                "D"},
        Cenario{"SolicitaComAlteracaoFiscal",
                "INSERT INTO zorpa_mat.parametro_materiais VALUES (1, 1);"
                "INSERT INTO zorpa_ven.log_produto_fiscal (id_log_produto_fiscal, sequencial_produto, situacao_aprovacao)"
                " SELECT 1, sequencial_produto, 'P' FROM zorpa_ven.produto WHERE codigo_produto = 20",
                20, 2, "S&olicitar Aprovação", "D/P/F/LIBERADO PELA QUALIDADE/2/1/t", "F", "", "B"},
        Cenario{"PendenteRecusadaAntesDoDialogo",
                "INSERT INTO zorpa_mat.parametro_materiais VALUES (1, 1);"
                "INSERT INTO zorpa_mat.historico_bloqueio_material (id_historico_bloqueio_material, codigo_material, "
                "tipo, situacao_aprovacao) VALUES (900, 20, 'D', 'P');",
                20, 0, "S&olicitar Aprovação", "D/P", "", Pendente, "B"},
        Cenario{"ReprovadaSemAlteracoes",
                "INSERT INTO zorpa_mat.parametro_materiais VALUES (1, 1);"
                "INSERT INTO zorpa_mat.historico_bloqueio_material (id_historico_bloqueio_material, codigo_material, "
                "tipo, situacao_aprovacao) VALUES (900, 20, 'D', 'R');",
                20, 0, "S&olicitar Aprovação", "D/R", "", Reprovada, "B"},
        Cenario{"ReprovadaComRevisaoPendente",
                "INSERT INTO zorpa_mat.parametro_materiais VALUES (1, 1);"
                "INSERT INTO zorpa_mat.historico_bloqueio_material (id_historico_bloqueio_material, codigo_material, "
                "tipo, situacao_aprovacao) VALUES (900, 20, 'D', 'R');"
                "INSERT INTO zorpa_pcp.revisao_ficha_tecnica (sequencial_produto, numero_revisao, situacao_aprovacao)"
                " SELECT sequencial_produto, 1, 'P' FROM zorpa_ven.produto WHERE codigo_produto = 20",
                20, 2, "S&olicitar Aprovação", "D/P/P/LIBERADO PELA QUALIDADE/2/1/t;D/R", "P", "", "B"},
        Cenario{"ForaDaFaixaDepoisDoMotivo",
                "UPDATE zorpa.config_zorpa SET faixa_numerica_ativar = 1, faixa_numerica_produto_ini = 100, "
                "faixa_numerica_produto_fim = 200",
                20, 2, "&Desbloquear", "<none>", "", ForaDaFaixa, "B"},
        Cenario{"FaixaNaoValeParaOBloqueio",
                "UPDATE zorpa.config_zorpa SET faixa_numerica_ativar = 1, faixa_numerica_produto_ini = 100, "
                "faixa_numerica_produto_fim = 200",
                10, 1, "&Bloquear", "B/A/A/AVARIA NA EMBALAGEM/1/1/t", "PF", "", "B"},
        Cenario{"MotivoDoOutroTipo", "", 10, 2, "&Bloquear", "<none>", "",
                "Atenção! Motivo não localizado. Por favor verifique!", "D"},
        Cenario{"MotivoInativo", "", 20, 3, "&Desbloquear", "<none>", "",
                "Atenção! Motivo não localizado. Por favor verifique!", "B"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Here 0 is really entered and OK pressed, unlike the 0 in the scenario table, which means that no
// dialog is expected. The dialog refuses it and no history row is written.
TEST_F(BloqueioFixture, MotivoObrigatorioNoOK)
{
    auto& janela = abreLista(10);
    escolheMotivo(0);
    janela.b_bloquear->click();
    EXPECT_EQ(mensagens(), std::vector<std::string>{"Atenção! É obrigatório informar o motivo. Por favor verifique!"});
    EXPECT_EQ(historico(), "<none>");
}

TEST_F(BloqueioFixture, SemPermissaoNadaAbre)
{
    // Having no permission row counts as having no permission. It is deleted before the list
    // opens, because the list reads the permissions then.
    banco.exec("DELETE FROM zorpa_ven.permissao_produto");
    auto& janela = abreLista(10);
    janela.b_bloquear->click();
    EXPECT_EQ(mensagens(), std::vector<std::string>{"Usuário (" + valor("SELECT upper(current_user)") +
                                                    ") não possui permissão para Bloquear/Desbloquear Produtos. "
                                                    "Verifique o cadastro de Permissão Produto."});
    EXPECT_EQ(modais->shown().size(), 0);
}

// A failure after the history insert leaves no request without its
// attachments: the PDF cannot be produced, or it is produced past the size
// limit of what is stored.
struct FalhaPdf {
    const char* nome;
    bool falha;           // the report fails
    qint64 tamanho;       // else the PDF's size
    std::string mensagem; // PDF stands for the PDF's path
};

// Lets the test framework print a case by its name instead of as raw bytes. It is found through
// the argument's namespace, so it has to stay beside the struct.
void PrintTo(const FalhaPdf& c, std::ostream* out)
{
    *out << c.nome;
}

class FalhaDepoisDoHistorico : public BloqueioFixture, public ::testing::WithParamInterface<FalhaPdf> {};

TEST_P(FalhaDepoisDoHistorico, NaoDeixaNada)
{
    const FalhaPdf& c = GetParam();
    // Taking 1048576 bytes to the MB, the limit is 1048.576 bytes, so 1049 is the first whole size
    // beyond it.
    orbelan::testing::ConfigFile configuracao("[documents]\nmax_download_mb=0.001\n");
    banco.exec(Workflow);
    auto& janela = abreLista(20);
    falhaPdf = c.falha;
    tamanhoPdf = c.tamanho;
    escolheMotivo(2);
    janela.b_bloquear->click();
    std::string mensagem = c.mensagem;
    // The temporary folder differs from run to run, so the path is filled in here. A message
    // without the capitals PDF, such as the one of the failing report, is compared as it stands.
    if (const auto pdf = mensagem.find("PDF"); pdf != std::string::npos)
        mensagem.replace(pdf, 3, pasta.filePath("Produto1.pdf").toStdString());
    EXPECT_EQ(mensagens(), std::vector<std::string>{mensagem});
    EXPECT_EQ(historico(), "<none>");
    EXPECT_EQ(anexos(), "");
    // The rollback must be finished as well: an open transaction would hide the leftovers from the
    // checks above and carry over into the next operation.
    EXPECT_FALSE(database.inTransaction());
}

// The first case throws before any file exists, and its exception text must reach the user
// unchanged. The second produces a real file that is refused on its size.
INSTANTIATE_TEST_SUITE_P(
    Casos, FalhaDepoisDoHistorico,
    ::testing::Values(FalhaPdf{"RelatorioFalha", true, 0, "relatório indisponível"},
                      FalhaPdf{"PdfAlemDoLimite", false, 1049,
                               "O documento PDF tem mais de 0.001 MB, o limite de tamanho dos documentos "
                               "(documents/max_download_mb no arquivo de configuração)."}),
    [](const auto& info) { return std::string(info.param.nome); });

// Enter in the reason field confirms the dialog, as the OK item does.
TEST_F(BloqueioFixture, EnterConfirmaOMotivo)
{
    auto& janela = abreLista(10);
    // The text is set as if typed and the key is sent straight to the field, without touching the
    // OK button. sendEvent delivers at once and does not take ownership, so the event can live on
    // the stack.
    modais->then([](QDialog& janela) {
        auto& dialogo = dynamic_cast<TF_Motivo_Bloqueio&>(janela);
        dialogo.edtMotivo->setFocus();
        dialogo.edtMotivo->setText(QStringLiteral("1"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dialogo.edtMotivo, &enter);
    });
    janela.b_bloquear->click();
    EXPECT_EQ(historico(), "B/A/A/AVARIA NA EMBALAGEM/1/1/t");
}

// The list reopened after a block keeps its columns where and as wide as
// they were: "Situação" first and readable; the button shows its new caption whole.
TEST_F(BloqueioFixture, ListaMantemSuasColunasDepoisDoBloqueio)
{
    auto& janela = abreLista(10);
    ui::DataGrid& grade = *janela.grdMaterial;
    const QHeaderView& titulos = *grade.horizontalHeader();
    // Lists the visible columns from left to right with their widths. The header is walked by
    // position and each position mapped to its column, so a column that moved changes the result
    // even if its width is the same.
    auto colunas = [&] {
        std::vector<std::pair<std::string, int>> visiveis;
        for (int posicao = 0; posicao < titulos.count(); ++posicao) {
            const int coluna = titulos.logicalIndex(posicao);
            if (!grade.isColumnHidden(coluna))
                visiveis.emplace_back(grade.fieldAt(coluna)->name(), grade.columnWidth(coluna));
        }
        return visiveis;
    };
    const auto antes = colunas();
    ASSERT_FALSE(antes.empty());
    EXPECT_EQ(antes.front().first, "DESCRICAO_SITUACAO");
    // sizeHintForColumn is public in this base class but protected in the table view, hence the
    // reference to the base.
    const QAbstractItemView& vista = grade; // the width Qt fits a column's contents to
    EXPECT_GE(antes.front().second, vista.sizeHintForColumn(titulos.logicalIndex(0))) << "\"Desbloqueado\" whole";

    escolheMotivo(1);
    janela.b_bloquear->click();
    EXPECT_EQ(janela.Q_Produto().fieldByName("ATIVO").asString(), "B");
    EXPECT_EQ(colunas(), antes);
    EXPECT_EQ(janela.b_bloquear->text(), QStringLiteral("&Desbloquear"));
    // Lets the layout react to the longer caption before the width is measured.
    QApplication::processEvents();
    EXPECT_GE(janela.b_bloquear->width(), janela.b_bloquear->sizeHint().width());
}

class ProdutoNovo : public BloqueioFixture {
protected:
    // Blocks and then unblocks the list's current product; what the list
    // shows for it after each.
    std::vector<std::string> bloqueiaEDesbloqueia(TF_Produtos& janela)
    {
        std::vector<std::string> situacoes;
        // Reason 1 is of the blocking type and 2 of the unblocking type, so this order needs a
        // product that starts unblocked. The second click acts on the same product only because
        // the reopened list keeps it current.
        for (const double motivo : {1.0, 2.0}) {
            escolheMotivo(motivo);
            janela.b_bloquear->click();
            situacoes.push_back(janela.Q_Produto().fieldByName("DESCRICAO_SITUACAO").asString());
        }
        return situacoes;
    }
    // Name and type of the product's material, such as ACEM/P. The join finds no row for a product
    // that has no material.
    std::string material(int codigoProduto)
    {
        return valor("SELECT concat_ws('/', m.nome, m.tipo_material) FROM zorpa_mat.material m JOIN zorpa_ven.produto p "
                     "USING (codigo_material) WHERE p.codigo_produto = " + std::to_string(codigoProduto));
    }
    const std::vector<std::string> bloqueadoEDesbloqueado{"Bloqueado", "Desbloqueado"};
};

// A product saved by the editor has its material: blocking and unblocking it
// show in the list.
TEST_F(ProdutoNovo, GravadoNoEditorBloqueiaEDesbloqueia)
{
    banco.exec("UPDATE zorpa_ven.permissao_produto SET fiscal = 0"); // a save without the fiscal checks
    auto& janela = abreLista(10);
    // Fills the new record through the list's own dataset, which the editor works on too, and then
    // saves. The step is queued first because NovoRegistro opens the editor.
    modais->then([&](QDialog& d) {
        auto& q = janela.Q_Produto();
        for (const auto& [coluna, valor] : std::vector<std::pair<const char*, db::Value>>{
                 {"DESCRICAO_PRODUTO", "ACEM"}, {"CODIGO_FAMILIA", 1}, {"CODIGO_GRUPO", 1},
                 {"CODIGO_UNIDADE_MEDIDA", "KG"}, {"CODIGO_ALMOXARIFADO", 1}})
            q.fieldByName(coluna).setValue(valor);
        static_cast<TF_ProdutosDetalhe&>(d).Grava();
    });
    janela.F_ProdutosDetalhe()->NovoRegistro(janela.Q_Produto());
    EXPECT_EQ(material(31), "ACEM/P");

    banco.exec("UPDATE zorpa_ven.permissao_produto SET fiscal = 1");
    janela.btnLocalizarClick(); // the permissions are read again
    // Fatal, since going on would block and unblock some other product.
    ASSERT_TRUE(janela.Q_Produto().locate("CODIGO_PRODUTO", db::Value(31)));
    EXPECT_EQ(bloqueiaEDesbloqueia(janela), bloqueadoEDesbloqueado);
}

// So has a copy, which can be blocked, unblocked and copied in turn.
TEST_F(ProdutoNovo, CopiadoBloqueiaDesbloqueiaECopiaDeNovo)
{
    banco.exec("UPDATE zorpa_ven.permissao_produto SET pesquisa_desenvolvimento = 1");
    auto& janela = abreLista(10);
    // Makes one copy of the current product. The No answers the offer of a further copy, and it is
    // queued before the button that raises the question.
    auto copia = [&] {
        modais->then([&](QDialog& d) {
            auto& dialogo = dynamic_cast<TF_ProdutosCopiar&>(d);
            dialogo.edt_CodigoOrigemExit();
            dialogs->answer(ui::ModalResult::No);
            dialogo.SpeedButton2->click();
        });
        janela.btnCopiar->click();
    };
    copia();
    EXPECT_EQ(material(31), "PICANHA/P");
    ASSERT_TRUE(janela.Q_Produto().locate("CODIGO_PRODUTO", db::Value(31)));
    EXPECT_EQ(bloqueiaEDesbloqueia(janela), bloqueadoEDesbloqueado);
    // The list is still on product 31, so this copies the copy and gives 32 with the same material
    // name.
    copia();
    EXPECT_EQ(material(32), "PICANHA/P");
    EXPECT_EQ(mensagens(), std::vector<std::string>(2, "Operação concluída com sucesso! \nNovo Produto cadastrado.\n"
                                                       "Deseja realizar uma nova cópia?"));
}

// The real technical-sheet report writes the two attachments.
TEST_F(BloqueioFixture, AnexosDoRelatorioDeFicha)
{
    auto& janela = abreLista(10);
    // Replaces the fake set by abreLista; the generator is looked up when the button is pressed.
    janela.setGeradorPdf(fichaTecnicaDoSetor);
    escolheMotivo(1);
    janela.b_bloquear->click();
    // Just the first five bytes are decoded, because the rest of a real PDF need not be valid
    // UTF-8. Sorting by sector puts F before P here, whatever the order of creation.
    EXPECT_EQ(valor("SELECT string_agg(setor_aprovacao || ':' || substr(convert_from(substr(arquivo, 1, 5), 'UTF8'), "
                    "1, 5), ';' ORDER BY setor_aprovacao) FROM zorpa_mat.hist_bloqueio_material_anexos"),
              "F:%PDF-;P:%PDF-");
}

} // namespace
