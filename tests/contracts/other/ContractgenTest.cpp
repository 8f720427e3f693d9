// The generator's check mode: each broken data file is refused with a message
// naming the fault; sound ones pass.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The preamble gives the unit its name and the three prefixes D, V and A that ns= refers to in the
// bodies. It ends with a line break, so a body appended to it starts on a line of its own.
const char* const header = R"(unit Sample
ns D = dc:Dominio.Sample
ns V = dc:VUR.WebService
ns A = arrays
)";

struct CheckCase {
    const char* name;
    // A fault between units needs two files. In CopiesDifferAcrossUnits, Sample describes XML type
    // A with the member "X int 1" and Copy1 describes the same XML type with "X int 5"; each file
    // would pass alone.
    std::vector<std::string> files;  // the first is Sample.contract, the others Copy<N>.contract
    // A substring is enough, so a case states just the part that identifies the fault. For
    // example, nscode D is "abc", so the envelope of payload A has to be RetornoOfAabc; the case
    // that calls it RetornoOfAxyz expects that computed name in the message.
    const char* message;              // expected in the output; nullptr: the check passes
};

// All files go on one command line, because copies of a type can be compared only within one run.
// The function returns standard output and standard error together; status receives the raw value
// of std::system, which is a wait status on Linux, so compare it with zero and not with a
// particular exit code.
std::string runCheck(const std::vector<std::string>& files, int& status)
{
    QTemporaryDir dir;
    std::string command = std::string(CONTRACTGEN) + " check";
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string path = dir.filePath(i == 0 ? "Sample.contract" : QString("Copy%1.contract").arg(i)).toStdString();
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the command reads the file.
        std::ofstream(path) << files[i];
        command += " " + path;
    }
    const std::string output = dir.filePath("output").toStdString();
    // The order of the redirections matters: 2>&1 after the file sends the error text into the
    // file too, while the reverse order would leave it on the test's own output.
    status = std::system((command + " > " + output + " 2>&1").c_str());
    // The output file lies in the temporary directory, so it has to be read before dir goes out of
    // scope and removes it with the inputs.
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CheckMode : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckMode, JudgesTheDataFile)
{
    int status = 0;
    const std::string output = runCheck(GetParam().files, status);
    if (!GetParam().message) {
        EXPECT_EQ(status, 0) << output;
    } else {
        // Both checks are needed. The status alone would accept a refusal for some other reason,
        // and the message alone would accept a fault that is printed but does not fail the run.
        EXPECT_NE(status, 0);
        EXPECT_NE(output.find(GetParam().message), std::string::npos) << output;
    }
}

// Bodies built here belong to unit Sample. The second file of a copy case writes its own heading
// instead, since it needs another unit name and uses just the prefix D.
std::string unit(const std::string& body) { return header + body; }

// In the first case classes=14 is seven types (Item2, Special2, two pages, three envelopes), each
// with its element class; infos=3 is two arrays and one enumeration. A group in blocks= reads
// infos/classes/item names: ArrayOfint, A2 and the item name of L give 1/1/1, and element A after
// the block line gives 0/1/0. For member order, "B" sorts before "b" by character code, so b
// followed by B is refused unless order=schema is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckMode,
    testing::Values(
        CheckCase{"EnvelopesPagesAndInheritancePass",
                  {unit(R"(nscode D "abc"
nscode V "51p"
class Item2 xml=Item ns=D element=Item
  Codigo int 1
class Special2 xml=Special ns=D base=Item2 element=Special
  Extra string 5
array ArrayOfItem ns=D of Item2
array ArrayOfint ns=A of int
enum Situacao ns=D
  Todos Ativo "Não"=Nao
page PaginacaoOfItemabc ns=V items=ArrayOfItem
page PaginacaoOfint ns=V items=ArrayOfint
envelope RetornoOfPaginacaoOfItemabc51p ns=V payload=PaginacaoOfItemabc2
envelope RetornoOfSituacaoabc ns=V payload=Situacao
envelope RetornoOfboolean ns=V payload=boolean
expect classes=14 infos=3 itemnames=2
register auto
)")},
                  nullptr},
        CheckCase{"UnknownMemberType", {unit("class A ns=D\n  X Nothing 1\nregister auto\n")}, "unknown type \"Nothing\""},
        CheckCase{"OperationReturnsAnElementClass",
                  {unit("interface I guid={84AE44A1-D31A-3469-0250-07F89224BC94} ns=D encoding=\"\" action=\"\" "
                        "style=rpc\n  op Get(a: A) -> A\n  op Bad() -> Nothing\n"
                        "class A2 xml=A ns=D element=A\n  X int 1\nregister auto\n")},
                  "result of Bad: unknown type \"Nothing\""},
        CheckCase{"ArrayMemberWithoutItemName",
                  {unit("class A ns=D\n  L ArrayOfint 5\narray ArrayOfint ns=A of int\nregister auto\n")},
                  "needs item= or noitem"},
        CheckCase{"MembersOutOfOrdinalOrder",
                  {unit("class A ns=D\n  b int 1\n  B int 1\nregister auto\n")}, "ordinal member order"},
        CheckCase{"SchemaOrderExempts", {unit("class A ns=D order=schema\n  b int 1\n  B int 1\nregister auto\n")},
                  nullptr},
        CheckCase{"KeywordAsMemberName", {unit("class A ns=D\n  delete int 1\nregister auto\n")},
                  "not a usable C++ identifier"},
        CheckCase{"GeneratedNamesCollide", {unit("class A ns=D\n  SetX int 1\n  X int 1\nregister auto\n")},
                  "collides"},
        CheckCase{"ElementBeforeItsTypeClass",
                  {unit("class A2 ns=D element=A\n  X int 1\nregister\n  element A\n  class A2\n")},
                  "registered before its type class"},
        CheckCase{"TypeNeverRegistered",
                  {unit("class A ns=D\n  X int 1\nenum E ns=D\n  One\nregister\n  class A\n")},
                  "\"E\" is never registered"},
        CheckCase{"CountDiffersFromExpectation",
                  {unit("class A ns=D\n  X int 1\nexpect classes=2\nregister auto\n")}, "expected 2 classes, found 1"},
        CheckCase{"BlocksAsExpected",
                  {unit("class A2 xml=A ns=D element=A\n  L ArrayOfint 5 item=int\narray ArrayOfint ns=A of int\n"
                        "expect blocks=1/1/1,0/1/0\nregister\n  info ArrayOfint\n  class A2\n  block\n  element A\n")},
                  nullptr},
        CheckCase{"BlockDiffersFromExpectation",
                  {unit("class A2 xml=A ns=D element=A\n  L ArrayOfint 5 item=int\narray ArrayOfint ns=A of int\n"
                        "expect blocks=1/2/1,0/0/0\nregister\n  info ArrayOfint\n  class A2\n  block\n  element A\n")},
                  "register blocks: expected 1/2/1,0/0/0, found 1/1/1,0/1/0"},
        CheckCase{"EnvelopeNameBreaksTheRule",
                  {unit("nscode D \"abc\"\nclass A ns=D\n  X int 1\nenvelope RetornoOfAxyz ns=V payload=A\n"
                        "register auto\n")},
                  "the naming rule gives RetornoOfAabc"},
        CheckCase{"CopiesDifferAcrossUnits",
                  {unit("class A ns=D\n  X int 1\nregister auto\n"),
                   "unit Copy1\nns D = dc:Dominio.Sample\nclass A3 xml=A ns=D\n  X int 5\nregister auto\n"},
                  "differs from its copy"},
        CheckCase{"EnumerationCopiesDifferAcrossUnits",
                  {unit("enum E ns=D\n  One Two\nregister auto\n"),
                   "unit Copy1\nns D = dc:Dominio.Sample\nenum E2 xml=E ns=D\n  One Three\nregister auto\n"},
                  "XML type E differs from its copy"},
        CheckCase{"ArrayCopiesDifferAcrossUnits",
                  {unit("class A ns=D\n  X int 1\narray ArrayOfA ns=D of A\nregister auto\n"),
                   "unit Copy1\nns D = dc:Dominio.Sample\nclass B xml=B ns=D\n  X int 1\n"
                   "array ArrayOfA ns=D of B\nregister auto\n"},
                  "XML type ArrayOfA differs from its copy"},
        CheckCase{"MemberNamedAfterItsClass", {unit("class A ns=D\n  A int 1\nregister auto\n")},
                  "has the name of its class"},
        CheckCase{"TypeRegisteredTwice", {unit("class A ns=D\n  X int 1\nregister\n  class A\n  class A\n")},
                  "registered twice"},
        CheckCase{"MisspelledAttribute", {unit("class A ns=D elment=A2\n  X int 1\nregister auto\n")},
                  "unknown attribute \"elment\""},
        CheckCase{"BadGuid",
                  {unit("interface I guid={1234} ns=D encoding=\"utf-8\" action=\"\" style=rpc\n  op x() -> string\n")},
                  "guid must be"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
