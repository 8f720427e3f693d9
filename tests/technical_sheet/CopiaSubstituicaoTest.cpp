// Copying a sheet and replacing a component or a material in the marked
// sheets; the mark actions of the grids.
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "technical_sheet/CampoPesquisa.h"
#include "technical_sheet/Marcas.h"
#include "technical_sheet/SubstituicaoFichas.h"
#include "technical_sheet/TF_FichaTecnicaCopiar.h"
#include "tests/technical_sheet/FichaFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orbelan::technical_sheet::testing {

namespace {

// Checks the mark rules on plain vectors, then sheet copying and replacement against the fixture's
// database. Copying is tried both directly and through its window, with scripted answers to the
// dialogs. Replacement follows one path: choose the mode, set the origin, which lists the sheets
// using it, mark rows, ask recusa for an objection, then call substitui. Results are read back
// with SQL, so the tests depend on the fixture's exact sheet, item and material numbers.
TEST(Marcas, AposCadaAcao)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(marcasApos(AcaoMarca::Inverte, V{"1", "0", "0"}, V{"1", "2", "3"}), (V{"0", "1", "1"}));
    // Key 7 stands in rows 0 and 1: row 0 flips from 1 to 0, row 1 repeats the key and stays 0.
    // The empty mark of row 2 counts as unmarked and becomes 1.
    EXPECT_EQ(marcasApos(AcaoMarca::Inverte, V{"1", "0", ""}, V{"7", "7", "8"}), (V{"0", "0", "1"}))
        << "a row repeating the key before it keeps its mark";
    EXPECT_EQ(marcasApos(AcaoMarca::Marca, V{"0", "1"}, V{"1", "2"}), (V{"1", "1"}));
    EXPECT_EQ(marcasApos(AcaoMarca::Desmarca, V{"0", "1"}, V{"1", "2"}), (V{"0", "0"}));
    EXPECT_EQ(marcasApos(AcaoMarca::Inverte, V{}, V{}), V{});
}

class CopiaFichaTest : public FichaFixture {};

TEST_F(CopiaFichaTest, CopiaPeloServidorOuRecusa)
{
    CopiaFicha copia(database);
    EXPECT_EQ(copia.chave("2"), 2.0);
    // An unknown code gives an empty result, not an exception; copying the same unknown sheet
    // below does throw.
    EXPECT_FALSE(copia.chave("77"));
    copia.copia(2, "TEMPERO COPIA");
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_pcp.ficha_tecnica_item i JOIN zorpa_pcp.ficha_tecnica f USING "
                    "(id_ficha_tecnica) WHERE f.descricao = 'TEMPERO COPIA'"),
              "2");
    EXPECT_THROW(copia.copia(77, "NADA"), db::Error);
}

TEST_F(CopiaFichaTest, JanelaRecusaCodigoInvalidoEDescricaoEmBranco)
{
    TF_FichaTecnicaCopiar janela;
    struct Caso {
        const char* codigo;
        const char* descricao;
        const char* mensagem;
    };
    // Each pass breaks one rule only: an unknown sheet with a good description, then a known sheet
    // with a description of spaces.
    for (const Caso& c : {Caso{"77", "NOVA", "Ficha técnica inválida !"},
                          Caso{"2", "   ", "Informe a descrição da nova ficha técnica !"}}) {
        janela.EdFichaOrigem->setText(c.codigo);
        janela.EdDescricaoNovaFicha->setText(c.descricao);
        dialogos->answer(ui::ModalResult::Yes);
        janela.SpeedButton2->click();
        EXPECT_EQ(dialogos->shownTexts().last(), QString::fromUtf8(c.mensagem)) << c.codigo;
    }
    // Still the fixture's six sheets, so neither refused try created one.
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_pcp.ficha_tecnica"), "6");
    janela.EdFichaOrigem->setText("2");
    janela.EdDescricaoNovaFicha->setText("TEMPERO B");
    dialogos->answer(ui::ModalResult::Yes);
    janela.SpeedButton2->click();
    EXPECT_TRUE(dialogos->shownTexts().contains("Deseja copiar a ficha técnica TEMPERO ?"));
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_pcp.ficha_tecnica WHERE descricao = 'TEMPERO B'"), "1");
}

class SubstituicaoTest : public FichaFixture {
protected:
    std::vector<std::string> coluna(const char* campo)
    {
        std::vector<std::string> v;
        for (int i = 0; i < s.Q_Fichas.recordCount(); ++i)
            v.push_back(s.Q_Fichas.valueAt(i, s.Q_Fichas.fieldByName(campo).index()).toString());
        return v;
    }
    void marca(int linha)
    {
        // Rows count from 0. The row is made current first because alternaMarca gets only the
        // query and the field name.
        s.Q_Fichas.setRecNo(linha);
        alternaMarca(s.Q_Fichas, "SELECIONADO");
    }
    std::string componentes(int ficha)
    {
        // Ordered by item so the text is stable; only component items (tipo C) are listed, in the
        // form 3,3,4.
        return valor("SELECT string_agg(id_ficha_tecnica_componente::text, ',' ORDER BY id_ficha_tecnica_item) FROM "
                     "zorpa_pcp.ficha_tecnica_item WHERE tipo = 'C' AND id_ficha_tecnica = " + std::to_string(ficha));
    }

    SubstituicaoFichas s{database};
};

TEST_F(SubstituicaoTest, ComponenteUsadoDuasVezesListadoDuasVezesESubstituidoNasDuas)
{
    s.setOrigem(2);
    EXPECT_EQ(coluna("ID_FICHA_TECNICA"), (std::vector<std::string>{"1", "1"}));
    // Only the second of sheet 1's two rows is marked, yet both uses of sheet 2 become 3. No other
    // sheet uses 2, so the repeated search comes back empty.
    marca(1);
    EXPECT_FALSE(s.recusa(3));
    s.substitui(3);
    EXPECT_EQ(componentes(1), "3,3,4");
    EXPECT_TRUE(s.Q_Fichas.isEmpty()) << "the search runs again";
}

TEST_F(SubstituicaoTest, MaterialNasFichasMarcadas)
{
    // The mode comes before the origin, since changing it empties the grid; 101 is then looked up
    // as a material.
    s.setModo(ModoSubstituicao::Material);
    s.setOrigem(101);
    EXPECT_EQ(coluna("ID_FICHA_TECNICA"), (std::vector<std::string>{"2", "6"}));
    marca(0);
    s.substitui(106);
    // Item 20 belongs to the marked sheet 2 and changes to 106; item 61, of the unmarked sheet 6,
    // keeps 101.
    EXPECT_EQ(valor("SELECT string_agg(codigo_material::text, ',' ORDER BY id_ficha_tecnica_item) FROM "
                    "zorpa_pcp.ficha_tecnica_item WHERE id_ficha_tecnica_item IN (20, 61)"),
              "106,101");
}

TEST_F(SubstituicaoTest, Recusas)
{
    s.setOrigem(3);
    EXPECT_EQ(s.recusa(3), QString("Atenção! O Destino esta Igual a Origem."));
    EXPECT_EQ(s.recusa(0), QString("Atenção! É Necessário Informar um Destino."));
    marca(0);
    // The marked sheet 2 uses sheet 3, so putting 2 in place of 3 would make it its own component.
    // With no refusal, value_or gives an empty text and the check fails cleanly.
    EXPECT_TRUE(s.recusa(2).value_or("").contains("ciclo")) << "sheet 2 would use itself";
    s.setOrigem(4);
    // Nothing uses 77, so no row is left to mark and recusa asks for a record.
    s.setOrigem(77);
    EXPECT_EQ(s.recusa(3), QString("É Necessário Selecionar um Registro!"));
    EXPECT_FALSE(s.descricao(1)) << "a finished-product sheet is no component";
    EXPECT_EQ(s.descricao(3), QString("MIX ERVAS"));
}

TEST_F(SubstituicaoTest, TrocaDeModoOuDeOrigemEsvaziaAGrade)
{
    s.setOrigem(2);
    marca(0);
    s.setModo(ModoSubstituicao::Material);
    EXPECT_FALSE(s.Q_Fichas.active());
    // The mode change also resets the origin to 0. Destination 0 therefore equals it, and that
    // check comes before the one for a missing destination, which answered in Recusas while the
    // origin was 3.
    EXPECT_EQ(s.recusa(0), QString("Atenção! O Destino esta Igual a Origem."));
    s.setOrigem(101);
    EXPECT_EQ(coluna("SELECIONADO"), (std::vector<std::string>{"0", "0"}));
}

TEST_F(SubstituicaoTest, FalhaNoMeioNaoMudaNada)
{
    // The trigger lets updates of sheet 2 through and raises an error for sheet 6, so with both
    // marked the replacement fails. No item may keep 106 afterwards, and no transaction may stay
    // open.
    banco.exec("CREATE FUNCTION falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
               "IF NEW.id_ficha_tecnica = 6 THEN RAISE EXCEPTION 'ficha 6 bloqueada'; END IF; RETURN NEW; END $$;"
               "CREATE TRIGGER falha BEFORE UPDATE ON zorpa_pcp.ficha_tecnica_item FOR EACH ROW EXECUTE FUNCTION falha();");
    s.setModo(ModoSubstituicao::Material);
    s.setOrigem(101);
    marca(0);
    marca(1);
    EXPECT_THROW(s.substitui(106), db::Error);
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_pcp.ficha_tecnica_item WHERE codigo_material = 106"), "0");
    EXPECT_FALSE(database.inTransaction());
}

} // namespace

} // namespace orbelan::technical_sheet::testing
