/*
 * Builds the sample notes that the layout tests print. Both functions return fresh values, so a
 * test can change its own note without touching another's, and the reference amounts agree with
 * each other across items, titles and totals.
 */
#include "tests/entry_note_printing/FixtureNote.h"

#include "tests/support/DecimalLiteral.h"

namespace orbelan::entry_note_printing::testing {

FixtureNote referenceNote()
{
    NoteHeader header;
    header.NOTA_ENTRADA = 123;
    header.CODIGO_EMPRESA = 1;
    header.DATA_EMISSAO = "14/03/2024";
    header.DATA_ENTRADA = "15/03/2024";
    header.HORA_ENTRADA = "10:20:30";
    // Equals the two items, 200 + 1034.56, and also the two titles, 2 x 617.28; when one changes,
    // the others have to follow.
    header.TOTAL_PRODUTOS = 1234.56_dec;
    header.VALOR_TOTAL = 1234.56_dec;
    // The line break matters: the expected pages show it as one blank, as two blanks or as a new
    // line, depending on the form.
    header.OBSERVACOES = "CONFERIR PESO\r\nNA ENTRADA";
    header.RAZAO_SOCIAL_FORNECEDOR = " 00000123 - JOAO DA SILVA";
    header.CGC_FORNECEDOR = "12345678000190";
    header.IE_FORNECEDOR = "9012345678";
    header.ENDERECO_FORNECEDOR = "RUA A 10";
    header.BAIRRO_FORNECEDOR = "CENTRO";
    header.CIDADE_FORNECEDOR = "CASCAVEL";
    header.CEP_FORNECEDOR = "85800000";
    header.FONE_FORNECEDOR = "4532221000";
    header.UF_FORNECEDOR = "PR";
    header.RAZAO_SOCIAL_TRANSPORTADORA = "O Mesmo";
    header.QUANTIDADE_VOLUMES = "12";
    header.PLACA_CAMINHAO = "ABC1234";
    header.ESPECIE_VOLUMES = "CX";
    header.PESO_BRUTO = 100;
    header.PESO_LIQUIDO = 95;
    header.TIPO_FRETE = "2";
    header.CODIGO_NATUREZA_OPERACAO = "1.102";
    header.DESCRICAO_NATUREZA_OPERACAO = "COMPRA PARA COMERCIALIZACAO";
    header.BASE_CALCULO_ICMS = 200;
    // 12 percent of the base of 200, which is ALFA alone; BETA sets no rate.
    header.VALOR_ICMS = 24;

    FixtureNote note;
    note.header = header;
    note.titles = {{"123/1", "14/04/2024", 617.28_dec}, {"123/2", "14/05/2024", 617.28_dec}};
    NoteItem alfa;
    alfa.QUANTIDADE_UND = 2;
    alfa.UNIDADE_ENTRADA = "KG";
    alfa.VALOR_UNITARIO = 100;
    alfa.VALOR_TOTAL = 200;
    alfa.CODIGO_MATERIAL = "1";
    alfa.DESCRICAO = "ALFA";
    alfa.CODIGO_CLASSIFICACAO = "0201";
    alfa.CODIGO_SITUACAO_TRIBUTARIA = "000";
    alfa.ALIQUOTA_ICMS = 12;
    NoteItem beta;
    beta.QUANTIDADE_UND = 10;
    beta.UNIDADE_ENTRADA = "UN";
    // Three decimals, 10 x 103.456 = 1034.56, so the pages have to round the unit value to 103,46.
    beta.VALOR_UNITARIO = 103.456_dec;
    beta.VALOR_TOTAL = 1034.56_dec;
    beta.CODIGO_MATERIAL = "2";
    beta.DESCRICAO = "BETA";
    beta.CODIGO_SITUACAO_TRIBUTARIA = "040";
    note.items = {alfa, beta};
    return note;
}

// Codes run from 1 to count; a count of 0 gives an empty list.
std::vector<NoteItem> plainItems(int count)
{
    std::vector<NoteItem> items;
    for (int i = 1; i <= count; ++i) {
        NoteItem item;
        item.QUANTIDADE_UND = 1;
        item.UNIDADE_ENTRADA = "UN";
        item.VALOR_UNITARIO = 1;
        item.VALOR_TOTAL = 1;
        item.CODIGO_MATERIAL = QString::number(i);
        item.DESCRICAO = QStringLiteral("ALFA %1").arg(i);
        items.push_back(item);
    }
    return items;
}

} // namespace orbelan::entry_note_printing::testing
