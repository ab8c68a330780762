<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>CommonRoutines</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <comment>all companies</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la computadora local.</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmar</translation>
    </message>
</context>
<context>
    <name>RelatorioInconsistencia</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Período:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissão:</source>
        <extracomment>Before the date the list was printed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pag.:</source>
        <extracomment>Before the page number.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportExport</name>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. 
Deseja sobrescrever o arquivo existente?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportação concluída! 
Deseja visualizar a planilha?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchFilter</name>
    <message>
        <source>O valor &quot;%1&quot; não é um número válido para o campo %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O valor &quot;%1&quot; não é uma data válida (dd/mm/aaaa) para o campo %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpreadsheetOpener</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.
Verifique se algum destes softwares estão instalado!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation type="unfinished">Cierre la ventana</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished">&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Mensagem Exibida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mensagem Técnica</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <extracomment>The title of a window that was given none of its own.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished">&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation type="unfinished">Cierre la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished">&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation type="unfinished">Imprimir el informe</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Última página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <extracomment>A page number with a fraction; worded as the other number conversion errors.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Reporte</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Envia</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Vea el informe en video</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar correo</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relatório</source>
        <extracomment>The name of the worksheet that holds the report&apos;s records.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished">&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation type="unfinished">Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total:%1</source>
        <extracomment>The number of inconsistencies listed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato</source>
        <extracomment>The kind of file the report is exported to.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caminho</source>
        <extracomment>The file the report is exported to: its folder and name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished">&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>materia_prima::FiltroDescricao</name>
    <message>
        <source>&lt;Todos&gt;</source>
        <comment>all suppliers</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <comment>all species</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <comment>all municipalities</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <comment>all products</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <comment>all states</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt; Todas &gt;</source>
        <comment>all companies</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <extracomment>A period: its first and its last day.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>materia_prima::PrazoPagamentoModel</name>
    <message>
        <source>Descrição</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>materia_prima::RB_Analitico</name>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Código Fornecedor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Município</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rastr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preço</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prazo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>@ / Cab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vlr Frete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assessor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custo Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custo Cabeça</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custo @</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custo KG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FÊMEAS ABATIDAS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MACHOS ABATIDOS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COMPRAS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S</source>
        <comment>traced</comment>
        <extracomment>A traced line, in a column of one letter: the first letter of &quot;yes&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N</source>
        <comment>not traced</comment>
        <extracomment>A line not traced, in a column of one letter: the first letter of &quot;no&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relatório Analítico (Abate / Matéria Prima)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Período:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fornecedor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Município:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UF:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espécie:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frete</source>
        <extracomment>Heading over the columns &quot;Km&quot; and &quot;Vlr Frete&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comissão</source>
        <comment>column group</comment>
        <extracomment>Heading over the columns &quot;Assessor&quot; and &quot;Comissão&quot; (the agent and the commission paid).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custo</source>
        <extracomment>Heading over the columns &quot;Custo Total&quot;, &quot;Cabeça&quot;, &quot;@&quot; and &quot;KG&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cabeça</source>
        <extracomment>Under &quot;Custo&quot;: the cost per head.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissão:</source>
        <extracomment>Before the date and time the report was printed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pag.:</source>
        <extracomment>Before the page number.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>materia_prima::RB_Relatorio</name>
    <message>
        <source>Sexo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peso Vivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peso Morto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quebra / Rend.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kg / Cabeça</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>@ / Cabeça</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Compra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custo Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custo / Cab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custo / @</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custo / KG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Produto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prazo Pagamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Abate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% Abate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% Compra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FÊMEAS</source>
        <extracomment>Females, in a column about six capital letters wide.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MACHOS</source>
        <extracomment>Males, in a column about six capital letters wide.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 - Todas</source>
        <comment>all companies</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reporting Matéria-Prima</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Período:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor</source>
        <comment>first line of the heading Valor Compra</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compra</source>
        <comment>second line of the heading Valor Compra</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custo Compra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> / Cab</source>
        <extracomment>Under &quot;Custo Compra&quot;: the cost per head.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bovinos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resumo por Prazo de Pagamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissão:</source>
        <extracomment>Before the date and time the report was printed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>materia_prima::ReportRun</name>
    <message>
        <source>Data Inicial ou Data Final Inválida!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Inicial não pode ser maior que a Data Final!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não Existem Dados para o Período Informado!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>materia_prima::ResumoPorPrazo</name>
    <message>
        <source>Fora das faixas</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>materia_prima::TF_RReportingMateriaPrima</name>
    <message>
        <source>Operação não Permitida! Faixa Cadastrada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operação não Permitida! Valor Inicial maior que o Valor Final.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja atualizar os parâmetros de prazo pagamento  para o relatório reporting faturamento ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empresa não informada!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reporting Matéria-Prima</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Período</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modo</source>
        <extracomment>The report&apos;s style: analytic or synthetic.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abate</source>
        <extracomment>The filters of the slaughter lines.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Município</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matéria Prima</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Produto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prazo Pagamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atualizar parametros prazo pagamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pesquisa Pecuaristas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analítico</source>
        <comment>worksheet name, at most 31 characters</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abate</source>
        <comment>worksheet name, at most 31 characters</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compras</source>
        <comment>worksheet name, at most 31 characters</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resumo por Prazo de Pagamento</source>
        <comment>worksheet name, at most 31 characters</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>report::PrinterDevice</name>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>report::ReportOutput</name>
    <message>
        <source>Arquivo PDF não informado.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>report::Viewer</name>
    <message>
        <source>Erro ao gerar o relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculando página %1...</source>
        <extracomment>The status line while the pages are still being laid out: the page under way.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <extracomment>The status line: the page shown and the number of pages.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::Dispatcher</name>
    <message>
        <source>Falha desconhecida</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widgets::DateEdit</name>
    <message>
        <source>Calendário</source>
        <translation>Calendario</translation>
    </message>
    <message>
        <source>Limpar</source>
        <extracomment>Empties the date box.</extracomment>
        <translation>Limpiar</translation>
    </message>
    <message>
        <source>Hoje</source>
        <translation>Hoy</translation>
    </message>
</context>
<context>
    <name>widgets::QueryGrid</name>
    <message>
        <source>Excluir o registro?</source>
        <translation>¿Eliminar el registro?</translation>
    </message>
</context>
</TS>
