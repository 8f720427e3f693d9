/*
 * Runs the shared routines against a database and live widgets: lookups by key, company data,
 * sequences, IN lists, change detection, required fields and toolbar layout. RoutinesTest attaches
 * the library to the test's own connection, so that the routines and scalar() work in one session
 * and see the same private rows. RequiredFieldsTest puts an open query and a window with bound
 * edits on top of that. The text and toolbar routines need neither library nor database and run as
 * plain tests.
 */
#include "FrameFixture.h"

#include "frame/GlobalRoutines.h"
#include "frame/U_Datamodule_Library.h"
#include "framework/Listing.h"
#include "platform/report/Layout.h"
#include "platform/SilentAbort.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QBuffer>
#include <QTabWidget>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QLocale>
#include <QVBoxLayout>

namespace orbelan::frame::testing {
namespace {

class RoutinesTest : public FrameTest {
protected:
    void SetUp() override
    {
        // Must come first: it opens the connection and loads the library, and attach() needs both.
        FrameTest::SetUp();
        attach();
        // The rows differ where the tests need it: ATIVO is S or N for the extra condition, and
        // the null name in row 3 tells an empty column from a missing row.
        server.exec("CREATE TABLE public.t_chave (codigo numeric(10), nome varchar(20), ativo char(1));"
                    "INSERT INTO public.t_chave VALUES (1, 'um', 'S'), (2, 'dois', 'N'), (3, NULL, 'S')");
    }
};

// One lookup by key. A null Value as the expected result means that no row matched.
struct LookupCase {
    const char* name;
    db::Value key;
    const char* extra;
    db::Value expected;
};

class RetornaValorCampoCases : public RoutinesTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(RetornaValorCampoCases, ReadsOneFieldByKey)
{
    EXPECT_EQ(RetornaValorCampo("T_CHAVE", "NOME", "CODIGO", GetParam().key, GetParam().extra), GetParam().expected);
}

// A text key finds its row in the numeric column, and a null key gives null instead of a
// conversion error. In ExtraConditionFails row 2 exists but has ATIVO = 'N', so the extra
// condition narrows the key and does not replace it.
INSTANTIATE_TEST_SUITE_P(
    Frame, RetornaValorCampoCases,
    ::testing::Values(LookupCase{"Found", db::Value(1), "", db::Value("um")},
                      LookupCase{"KeyAsText", db::Value("2"), "", db::Value("dois")},
                      LookupCase{"NoRow", db::Value(9), "", db::Value()},
                      LookupCase{"NullKeyOnANumericColumn", db::Value(), "", db::Value()},
                      LookupCase{"ExtraConditionHolds", db::Value(1), "ATIVO = 'S'", db::Value("um")},
                      LookupCase{"ExtraConditionFails", db::Value(2), "ATIVO = 'S'", db::Value()}),
    [](const auto& info) { return info.param.name; });

TEST_F(RoutinesTest, ExtraConditionOuterJoinedToASecondTable)
{
    server.exec("INSERT INTO zorpa_mat.material (codigo_material) VALUES (700), (701), (702);"
                "INSERT INTO zorpa_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (5, 700, 'A'), "
                "(6, 701, 'B')");
    // The (+) keeps a material without a product, but the second condition is tested on the joined
    // row. Material 700 meets product 5 and 5 <> 5 is false; 701 meets product 6 and passes; 702
    // has a null sequencial_produto, and null <> 5 is not true, so it is dropped as well.
    const struct {
        const char* name;
        int material;
        db::Value expected;
    } cases[] = {{"MaterialOfTheExcludedProduct", 700, db::Value()},
                 {"MaterialOfAnotherProduct", 701, db::Value(db::Decimal(701))},
                 {"MaterialWithoutProduct", 702, db::Value()}};
    for (const auto& c : cases)
        EXPECT_EQ(RetornaValorCampo("zorpa_mat.material m, zorpa_ven.produto p", "m.codigo_material",
                                    "m.codigo_material", db::Value(c.material),
                                    "m.codigo_material = p.codigo_produto(+) and p.sequencial_produto <> 5"),
                  c.expected)
            << c.name;
}

// The table argument may be a list with aliases, as in the test above, so commas and aliases have
// to pass while a semicolon, a subselect or a WHERE does not. The exception type matters:
// invalid_argument comes from checking the names, not from the server rejecting a statement.
TEST_F(RoutinesTest, NamesThatAreNotNamesNeverReachTheStatement)
{
    EXPECT_THROW(RetornaValorCampo("T_CHAVE; DELETE FROM T_CHAVE", "NOME", "CODIGO", db::Value(1)),
                 std::invalid_argument);
    EXPECT_THROW(RetornaValorCampo("T_CHAVE T, (SELECT 1 FROM DUAL) X", "NOME", "CODIGO", db::Value(1)),
                 std::invalid_argument);
    EXPECT_THROW(RetornaValorCampo("T_CHAVE T WHERE 1=1", "NOME", "CODIGO", db::Value(1)), std::invalid_argument);
    EXPECT_THROW(RetornaValorCampo("T_CHAVE", "NOME", "1=1 OR CODIGO", db::Value(1)), std::invalid_argument);
    EXPECT_THROW(RetornaConfiguracao("1 FROM DUAL --"), std::invalid_argument);
}

TEST_F(RoutinesTest, RetornaValoresCamposGivesEveryColumnAsText)
{
    // Columns come back in the order of the list, under the names as asked.
    const auto row = RetornaValoresCampos("T_CHAVE", "NOME, ATIVO", "CODIGO", db::Value(3));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->size(), 2u);
    EXPECT_EQ((*row)[0].name(), "NOME");
    EXPECT_EQ((*row)[0].value().toString(), "") << "a null column gives an empty text";
    EXPECT_EQ((*row)[1].name(), "ATIVO");
    EXPECT_EQ((*row)[1].value().toString(), "S");
    // A null pointer means that there is no row, which the caller can tell from a row whose
    // columns are null.
    EXPECT_EQ(RetornaValoresCampos("T_CHAVE", "NOME", "CODIGO", db::Value(9)), nullptr);
}

TEST_F(RoutinesTest, RetornaConfiguracaoReadsTheFirstRowOrNull)
{
    // The routine takes the name of a column, so the test adds one of its own. With the table
    // emptied the result is null and not an error.
    server.exec("ALTER TABLE zorpa.config_zorpa ADD COLUMN usa_webhook varchar(1);"
                "INSERT INTO zorpa.config_zorpa (usa_webhook) VALUES ('S')");
    EXPECT_EQ(RetornaConfiguracao("USA_WEBHOOK"), db::Value("S"));
    server.exec("DELETE FROM zorpa.config_zorpa");
    EXPECT_EQ(RetornaConfiguracao("USA_WEBHOOK"), db::Value());
}

TEST_F(RoutinesTest, CompanyNameAndLogo)
{
    // Width and height differ, so a logo with its sides swapped would be noticed.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The picture is binary, so it goes into the statement as hexadecimal text that decode turns
    // back into bytes.
    server.exec("INSERT INTO zorpa_fis.empresa VALUES (2, 'Frigorífico Sul', decode('" + png.toHex().toStdString()
                + "', 'hex')), (3, 'Sem logo', NULL)");
    DataModule_Library->SetEmpresa(2);

    EXPECT_EQ(RetornaEmpresa(), db::Value(2));
    // The stored name comes back in capitals, the accented letter included.
    EXPECT_EQ(RetornaNomeEmpresa(2), "FRIGORÍFICO SUL");
    // Zero and negative numbers stand for all companies. A positive number without a row, such as
    // 99, gives an empty text instead.
    EXPECT_EQ(RetornaNomeEmpresa(0), "<Todas>");
    EXPECT_EQ(RetornaNomeEmpresa(-1), "<Todas>");
    EXPECT_EQ(RetornaNomeEmpresa(99), "");
    EXPECT_EQ(RetornaLogotipoEmpresa().size(), QSize(4, 3));
    // The logo routine takes no argument and follows the current company, so changing the company
    // changes its answer. A null logo gives a null image.
    DataModule_Library->SetEmpresa(3);
    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull());
}

// Once the library is loaded, a listing prints the current company's logo.
TEST_F(RoutinesTest, ListingsPrintTheCompanysLogo)
{
    QImage picture(40, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    server.exec("INSERT INTO zorpa_fis.empresa VALUES (2, 'Frigorífico Sul', decode('" + png.toHex().toStdString()
                + "', 'hex'))");
    DataModule_Library->SetEmpresa(2);
    // Declared before the grid, which does not own its model, so the model is destroyed after it.
    // One empty row is enough to lay out one page.
    QStandardItemModel model(1, 1);
    model.setHorizontalHeaderLabels({"CODIGO"});
    QTableView grid;
    grid.setModel(&model);
    framework::TF_Listagem listing;
    listing.CriaRelatorio(grid);
    const report::Document document = report::layOut(listing.report());
    // Has to stop the test on failure, because the next line takes the first page without checking
    // that there is one.
    ASSERT_EQ(document.pageCount(), 1);
    const report::DrawItem* logo = document.pages[0].find("QRImage1");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->image.size(), QSize(40, 16));
    // The size alone could match another picture; the colour shows that this is the one stored for
    // the company.
    EXPECT_EQ(logo->image.pixelColor(0, 0), QColor(Qt::darkBlue));
}

// In PostgreSQL a failed statement makes the server refuse the rest of the transaction until it is
// rolled back. Renaming the table makes the logo query fail, so the lookup after it can succeed
// only if the routine kept that failure from spoiling the caller's transaction.
TEST_F(RoutinesTest, LogoFailureInsideATransactionLeavesItUsable)
{
    db::Database& database = DataModule_Library->Database1;
    database.startTransaction();
    server.exec("INSERT INTO public.t_chave VALUES (4, 'quatro', 'S')");
    server.exec("ALTER TABLE zorpa_fis.empresa RENAME TO empresa_fora");
    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull());
    EXPECT_EQ(RetornaValorCampo("T_CHAVE", "NOME", "CODIGO", db::Value(1)), db::Value("um"));
    database.rollback();
}

TEST_F(RoutinesTest, ServerUserAndClock)
{
    EXPECT_EQ(RetornaUsuarioBanco(), QString::fromUtf8(PQuser(connection)).toUpper());
    const qint64 apart = RetornaDataServidor().secsTo(QDateTime::currentDateTime());
    // Two minutes either way leave room for a server clock that differs a little from the local
    // one.
    EXPECT_LT(std::abs(apart), 120);
}

TEST_F(RoutinesTest, ProximoSequencial)
{
    server.exec("CREATE SEQUENCE public.sq_teste");
    // A new sequence starts at 1, and the number is returned as floating point. The next call must
    // give 2, which shows that the name with blanks reaches the same sequence.
    EXPECT_EQ(ProximoSequencial("sq_teste"), 1.0);
    EXPECT_EQ(ProximoSequencial("  sq_teste "), 2.0) << "surrounding blanks are dropped";
    // An unknown sequence and a text that is no name at all end in the same message, which shows
    // the name trimmed: " sq_nada " is reported as sq_nada.
    for (const char* name : {" sq_nada ", "sq_teste FROM DUAL; SELECT 1"}) {
        try {
            ProximoSequencial(name);
            ADD_FAILURE() << name;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      "Sequence " + QString::fromUtf8(name).trimmed() + " não existe!");
        }
    }
}

struct ResourceCase {
    const char* name;
    const char* api;
    const char* resource;
    bool enabled;
};

class RecursoCases : public RoutinesTest, public ::testing::WithParamInterface<ResourceCase> {};

// Two APIs are set up, one with an address and one without, each with a resource of its own. The
// resource row alone does not enable anything.
TEST_P(RecursoCases, NeedsTheResourceAndAnApiWithAddress)
{
    server.exec("INSERT INTO zorpa_mat.integracao_api (id_integracao_api, nome, url) VALUES"
                " (1, 'OrbelanWebhooks', 'https://hooks.example'), (2, 'SemEndereco', NULL);"
                "INSERT INTO zorpa_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso)"
                " VALUES (1, 1, 'Produtos'), (2, 2, 'Familia')");
    EXPECT_EQ(RecursoIntegracaoHabilitado(GetParam().api, GetParam().resource), GetParam().enabled);
}

// The two names are compared differently. The API matches when it contains the text asked for, so
// an empty text fits any; the resource must match whole, so Prod does not find Produtos. Letter
// case counts for neither.
INSTANTIATE_TEST_SUITE_P(Frame, RecursoCases,
                         ::testing::Values(ResourceCase{"Exact", "OrbelanWebhooks", "Produtos", true},
                                           ResourceCase{"ApiContainedAnyCase", "orbelan", "PRODUTOS", true},
                                           ResourceCase{"EmptyApiMatchesAny", "", "Produtos", true},
                                           ResourceCase{"ResourceMustMatchWhole", "OrbelanWebhooks", "Prod", false},
                                           ResourceCase{"ApiWithoutAddress", "SemEndereco", "Familia", false}),
                         [](const auto& info) { return info.param.name; });

// A value for the IN list, the column that must receive it and its text as read back from the
// server.
struct InCase {
    const char* name;
    QVariant value;
    const char* column; // nullptr: refused
    const char* stored;
};

class InsereClausulaInCases : public RoutinesTest, public ::testing::WithParamInterface<InCase> {};

TEST_P(InsereClausulaInCases, PicksTheColumnByType)
{
    // This locale writes a decimal comma. A number turned into text by the default locale would be
    // 1,5, so the Double case shows that the locale has no part in the conversion.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const InCase& c = GetParam();
    if (!c.column) {
        try {
            InsereClausulaIn(7, c.value);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Tipo de dado inválido!");
        }
        // A refused value must leave no row behind, not even one with the key alone.
        EXPECT_EQ(scalar("select count(*) from zorpa.clausula_in"), "0");
    } else {
        InsereClausulaIn(7, c.value);
        EXPECT_EQ(scalar(std::string("select ") + c.column + "::text from zorpa.clausula_in where chave = 7"),
                  c.stored);
    }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

// Being a whole number is not enough: short, int and uchar are accepted while qlonglong and ushort
// are refused. 2.5 has an exact binary form, so the float reads back without stray digits. A date
// is stored with midnight as its time.
INSTANTIATE_TEST_SUITE_P(
    Frame, InsereClausulaInCases,
    ::testing::Values(InCase{"SmallInt", QVariant::fromValue<short>(3), "numero", "3"},
                      InCase{"Integer", QVariant(12), "numero", "12"},
                      InCase{"Single", QVariant::fromValue<float>(2.5f), "numero", "2.5"},
                      InCase{"DoubleUnderBrazilianLocale", QVariant(1.5), "numero", "1.5"},
                      InCase{"Byte", QVariant::fromValue<uchar>(200), "numero", "200"},
                      InCase{"Date", QVariant(QDate(2020, 12, 31)), "data", "2020-12-31 00:00:00"},
                      InCase{"Text", QVariant(QStringLiteral("abc")), "caracter", "abc"},
                      InCase{"Boolean", QVariant(true), nullptr, nullptr},
                      InCase{"Int64", QVariant::fromValue<qlonglong>(5), nullptr, nullptr},
                      InCase{"Word", QVariant::fromValue<ushort>(5), nullptr, nullptr},
                      InCase{"Null", QVariant(), nullptr, nullptr}),
    [](const auto& info) { return info.param.name; });

TEST_F(RoutinesTest, InListsArePrivateToTheSessionAndClearedByKey)
{
    InsereClausulaIn(1, QVariant(10));
    InsereClausulaIn(2, QVariant(20));
    // A second connection to the same database, closed by the test itself, since the fixture
    // finishes only its own.
    PGconn* other = server.connect();
    PGresult* seen = PQexec(other, "select count(*) from zorpa.clausula_in");
    EXPECT_STREQ(PQgetvalue(seen, 0, 0), "0") << "another session sees none of them";
    PQclear(seen);
    PQfinish(other);

    LimpaClausulaIn(1);
    // Lists the keys that remain instead of counting them, so deleting the wrong key would show as
    // 1.
    EXPECT_EQ(scalar("select string_agg(chave::text, ',') from zorpa.clausula_in"), "2");
}

TEST_F(RoutinesTest, RegistroAlterado)
{
    server.exec("CREATE TABLE public.t_reg (codigo numeric(10), nome varchar(20), foto bytea);"
                "INSERT INTO public.t_reg VALUES (1, 'um', NULL)");
    // One query is taken through its states in turn. Each cancel() returns it to browsing, so that
    // no change is carried over into the next check.
    db::Query query("Data_Base");
    query.setCachedUpdates(true);
    query.sql().setText("SELECT CODIGO, NOME, FOTO FROM T_REG");
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&query)) << "closed";
    query.open();
    EXPECT_FALSE(RegistroAlterado(&query)) << "browse, blob untouched";

    query.edit();
    query.fieldByName("NOME").setString("um");
    // Assigning a value is not enough to count as a change: "um" over "um" is still unaltered, so
    // the values themselves decide.
    EXPECT_FALSE(RegistroAlterado(&query)) << "same value again";
    query.fieldByName("NOME").setString("outro");
    EXPECT_TRUE(RegistroAlterado(&query));
    query.cancel();

    query.edit();
    query.fieldByName("FOTO").setBlob({1, 2});
    EXPECT_TRUE(RegistroAlterado(&query)) << "a modified blob";
    query.cancel();

    // The handler runs as the record is appended. Nothing is typed afterwards, so the default in
    // CODIGO is the only thing that can make the record count as changed.
    query.events().onNewRecord = [](db::Query& q) { q.fieldByName("CODIGO").setInteger(9); };
    query.append();
    EXPECT_TRUE(RegistroAlterado(&query)) << "defaults of a new record count";
    query.cancel();
}

TEST_F(RoutinesTest, AbreQueryAndSubstituiTextoItens)
{
    std::unique_ptr<db::Query> query;
    // The routine creates the query in the caller's pointer and returns a reference to that same
    // object, so the reference lasts only as long as the pointer keeps it.
    db::Query& opened = AbreQuery(query, "SELECT NOME FROM T_CHAVE\nWHERE CODIGO = 1");
    EXPECT_EQ(&opened, query.get());
    EXPECT_EQ(opened.fieldByName("NOME").asString(), "um");

    // The replacement works on the lines of the statement and keeps the line break. The query is
    // opened again afterwards, since rows fetched under the old text do not follow the new one.
    SubstituiTextoItens(opened, "CODIGO = 1", "CODIGO = 2");
    EXPECT_EQ(opened.sql().lines(), (std::vector<std::string>{"SELECT NOME FROM T_CHAVE", "WHERE CODIGO = 2"}));
    opened.open();
    EXPECT_EQ(opened.fieldByName("NOME").asString(), "dois");
}

TEST(TextRoutines, HexAndReplace)
{
    // Each UTF-16 unit is written with its low byte first: a is U+0061 and gives 6100, ç is U+00E7
    // and gives E700.
    EXPECT_EQ(StringParaHexa("abc"), "610062006300");
    EXPECT_EQ(StringParaHexa(""), "");
    EXPECT_EQ(StringParaHexa(QStringLiteral("ç")), "E700");
    EXPECT_EQ(HexaParaString("610062006300"), "abc");
    // Nine digits make four bytes, 61 00 62 00, which are two characters; the ninth digit has no
    // partner. In the next line three bytes make one character and leave one over.
    EXPECT_EQ(HexaParaString("610062006"), "ab") << "an odd digit is dropped";
    EXPECT_EQ(HexaParaString("610062"), "a") << "an odd byte is dropped";
    EXPECT_EQ(HexaParaString("61006200zz00"), "ab") << "stops at the first pair that is not hexadecimal";
    // The search goes from left to right and does not look again at what it has put in: the first
    // two letters become b and the third stays. An empty search text changes nothing.
    EXPECT_EQ(SubstituiTexto("aaa", "aa", "b"), "ba");
    EXPECT_EQ(SubstituiTexto("abc", "", "x"), "abc");
    EXPECT_EQ(SubstituiTexto("Abc abc", "abc", "x"), "Abc x");
    EXPECT_EQ(Iif(db::Value(true), db::Value(1), db::Value(2)), db::Value(1));
    // A numeric zero counts as false.
    EXPECT_EQ(Iif(db::Value(0), db::Value(1), db::Value(2)), db::Value(2));
}

// Required fields over a form with a labelled edit inside a tab page.
class RequiredFieldsTest : public RoutinesTest {
protected:
    void SetUp() override
    {
        // The query below works on Data_Base, which is ready only once the base fixture has
        // attached the library.
        RoutinesTest::SetUp();
        // A and B are null and C is filled, so one row serves both the refused and the accepted
        // lists.
        server.exec("CREATE TABLE public.t_obr (a varchar(10), b varchar(10), c varchar(10));"
                    "INSERT INTO public.t_obr VALUES (NULL, NULL, 'x')");
        query.sql().setText("SELECT A, B, C FROM T_OBR");
        query.open();
        auto* layout = new QVBoxLayout(&window);
        auto* tabs = new QTabWidget(&window);
        layout->addWidget(tabs);
        // An empty first page keeps the edits on a page that is not current, so the routine has to
        // change page before it can give them the focus.
        tabs->addTab(new QWidget, "Um");
        auto* page = new QWidget;
        tabs->addTab(page, "Dois");
        auto* pageLayout = new QVBoxLayout(page);
        auto* label = new QLabel("Nome do campo A", page);
        editA = new ui::DataEdit(page);
        editA->bind(source.link("A"));
        // The buddy is what ties the caption to the edit. editB gets no label, which gives the
        // tests a field without one.
        label->setBuddy(editA);
        editB = new ui::DataEdit(page);
        editB->bind(source.link("B"));
        pageLayout->addWidget(label);
        pageLayout->addWidget(editA);
        pageLayout->addWidget(editB);
        window.show();
        // A widget has the focus only in the active window, so hasFocus() would stay false without
        // this.
        QApplication::setActiveWindow(&window);
        this->tabs = tabs;
    }

    // The order of these members matters: the source is built on the query, and destruction runs
    // backwards, so the window with its bound edits goes before both.
    db::Query query{"Data_Base"};
    ui::DataSource source{query};
    QWidget window;
    QTabWidget* tabs = nullptr;
    ui::DataEdit* editA = nullptr;
    ui::DataEdit* editB = nullptr;
};

TEST_F(RequiredFieldsTest, NamesTheFirstEmptyFieldByItsLabelAndFocusesIt)
{
    ui::DialogScript dialogs;
    // The list decides which field is reported. C is filled and passes, A is the first empty one,
    // and B is empty too but is not mentioned.
    EXPECT_THROW(VerificaCamposObrigatorios(query, {"C", "A", "B"}, &window), SilentAbort);
    ASSERT_EQ(dialogs->shownTexts(),
              QStringList{"Atenção! O Campo Nome do campo A deve ser preenchido. Por favor verifique!"});
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(editA->hasFocus());
}

TEST_F(RequiredFieldsTest, WithoutALabelTheFieldsDisplayNameIsShown)
{
    ui::DialogScript dialogs;
    EXPECT_THROW(VerificaCamposObrigatorios(query, {"B"}, &window), SilentAbort);
    // Until a display label is set the message shows the field's own name, B; after this line it
    // shows Família.
    query.fieldByName("B").setDisplayLabel("Família");
    EXPECT_THROW(VerificaCamposObrigatorios(query, {"B"}, &window), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts(), (QStringList{"Atenção! O Campo B deve ser preenchido. Por favor verifique!",
                                                  "Atenção! O Campo Família deve ser preenchido. Por favor verifique!"}));
    // The same window does hold an edit bound to B, so only the case of the letter makes this
    // search fail.
    EXPECT_EQ(LocalizaControleCampo(&window, "b"), nullptr) << "letter case counts";
    EXPECT_NO_THROW(VerificaCamposObrigatorios(query, {"C"}, &window));
}

// The controls are created out of tag order, so position must follow the tag. Tag 0 is 20 wide and
// starts at 0, tag 1 is 30 wide and starts at 20, the hidden tag 2 takes no room, and tag 3 starts
// at 20 + 30 = 50.
TEST(ControlRoutines, OrganizaToolBarPlacesVisibleControlsByTag)
{
    // The bar is never shown, so isVisible() is false for each control on it. The routine has to
    // recognise a control hidden on purpose in some other way.
    QWidget bar;
    auto button = [&](int tag, int width) {
        auto* w = new QWidget(&bar);
        w->setProperty("Tag", tag);
        w->resize(width, 10);
        return w;
    };
    QWidget* second = button(1, 30);
    QWidget* first = button(0, 20);
    QWidget* hidden = button(2, 50);
    QWidget* third = button(3, 40);
    hidden->hide();
    button(9, 70)->move(500, 0); // tag out of range: stays

    OrganizaToolBar(bar);

    EXPECT_EQ(first->x(), 0);
    EXPECT_EQ(second->x(), 20);
    EXPECT_EQ(third->x(), 50);
}

} // namespace
} // namespace orbelan::frame::testing
