<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>CommonRoutines</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <comment>all companies</comment>
        <translation>&lt;All&gt;</translation>
    </message>
</context>
<context>
    <name>FilteredSearchDialog</name>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Uppercase</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Lo&amp;wercase</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
</context>
<context>
    <name>LookupColumns</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>Municipality</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
</context>
<context>
    <name>MailAddress</name>
    <message>
        <source>O campo &quot;%1&quot; tem uma quebra de linha ou um caractere de controle; o e-mail não foi enviado.</source>
        <translation>The field &quot;%1&quot; holds a line break or a control character; the e-mail was not sent.</translation>
    </message>
    <message>
        <source>Endereço de e-mail inválido no campo &quot;%1&quot;: %2</source>
        <translation>Invalid e-mail address in the field &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>MailMessage</name>
    <message>
        <source>De</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Informe ao menos um destinatário no campo &quot;%1&quot;.</source>
        <translation>Give at least one recipient in the field &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Para</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Cc</source>
        <translation>Cc</translation>
    </message>
    <message>
        <source>Assunto</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Anexo</source>
        <translation>Attachment</translation>
    </message>
    <message>
        <source>Os anexos somam %1, acima do limite de %2; o e-mail não foi enviado.</source>
        <translation>The attachments add up to %1, above the limit of %2; the e-mail was not sent.</translation>
    </message>
    <message>
        <source>Não foi possível ler o anexo %1: %2</source>
        <translation>Could not read the attachment %1: %2</translation>
    </message>
</context>
<context>
    <name>MailSettings</name>
    <message>
        <source>A configuração %1 não aceita o valor &quot;%2&quot;.</source>
        <translation>The setting %1 does not take the value &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>PreviewFindBar</name>
    <message>
        <source>Procurando na página %1 de %2...</source>
        <extracomment>The status line while a text is looked for in the pages.</extracomment>
        <translation>Searching page %1 of %2...</translation>
    </message>
    <message>
        <source>ocorrência %1 de %2 nesta página</source>
        <extracomment>The status line after a find: which match of how many on the page shown.</extracomment>
        <translation>match %1 of %2 on this page</translation>
    </message>
    <message>
        <source>Texto não encontrado: &quot;%1&quot;</source>
        <translation>Text not found: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Localizar:</source>
        <extracomment>Before the find box of the preview.</extracomment>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Texto a localizar nas páginas (Enter: próxima ocorrência)</source>
        <translation>Text to find in the pages (Enter: next match)</translation>
    </message>
    <message>
        <source>Ocorrência anterior (Shift+F3)</source>
        <translation>Previous match (Shift+F3)</translation>
    </message>
    <message>
        <source>Próxima ocorrência (F3)</source>
        <translation>Next match (F3)</translation>
    </message>
</context>
<context>
    <name>PreviewSidePanel</name>
    <message>
        <source>Parte do relatório</source>
        <extracomment>Headings of the preview&apos;s outline: the parts of the report and their first pages.</extracomment>
        <translation>Part of the report</translation>
    </message>
    <message>
        <source>Página</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Páginas do relatório</source>
        <translation>Pages of the report</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server date/time is very different from the local computer.</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>RelatorioInconsistencia</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>List of Accounting Posting Inconsistencies</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <extracomment>Before the date the list was printed.</extracomment>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <extracomment>Before the page number.</extracomment>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>ReportExport</name>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Report exported successfully</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. 
Deseja sobrescrever o arquivo existente?</source>
        <translation>The file entered already exists.
Do you want to overwrite the existing file?</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>Error generating the file! Please check that Office or OpenOffice is installed.</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Process Complete ::.</translation>
    </message>
    <message>
        <source>Exportação concluída! 
Deseja visualizar a planilha?</source>
        <translation>Export complete!
Do you want to view the spreadsheet?</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Pesquisa </source>
        <extracomment>The title of a search dialog whose caller gave it none of its own.</extracomment>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>SearchFilter</name>
    <message>
        <source>O valor &quot;%1&quot; não é um número válido para o campo %2.</source>
        <translation>The value &quot;%1&quot; is not a valid number for the field %2.</translation>
    </message>
    <message>
        <source>O valor &quot;%1&quot; não é uma data válida (dd/mm/aaaa) para o campo %2.</source>
        <translation>The value &quot;%1&quot; is not a valid date (dd/mm/yyyy) for the field %2.</translation>
    </message>
    <message>
        <source>Contendo</source>
        <extracomment>A search comparison: the column holds the typed value anywhere.</extracomment>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <extracomment>A search comparison: the column starts with the typed value.</extracomment>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <extracomment>A search comparison: the column ends with the typed value.</extracomment>
        <translation>Ends with</translation>
    </message>
</context>
<context>
    <name>SmtpClient</name>
    <message>
        <source>O servidor de e-mail não está configurado.</source>
        <translation>No mail server is configured.</translation>
    </message>
    <message>
        <source>O endereço do servidor de e-mail deve ser smtp://servidor:porta ou smtps://servidor:porta.</source>
        <translation>The mail server&apos;s address must be smtp://server:port or smtps://server:port.</translation>
    </message>
    <message>
        <source>O endereço do servidor de e-mail não pode conter usuário nem senha.</source>
        <translation>The mail server&apos;s address may not contain a user or a password.</translation>
    </message>
    <message>
        <source>O remetente configurado não é um endereço de e-mail válido: %1</source>
        <translation>The configured sender is not a valid e-mail address: %1</translation>
    </message>
    <message>
        <source>Um servidor de e-mail sem criptografia não pode receber usuário e senha.</source>
        <translation>A mail server without encryption may not receive a user and password.</translation>
    </message>
    <message>
        <source>O endereço smtps:// sempre usa criptografia.</source>
        <translation>An smtps:// address always uses encryption.</translation>
    </message>
    <message>
        <source>O arquivo de certificados %1 não pode ser lido.</source>
        <translation>The certificate file %1 cannot be read.</translation>
    </message>
    <message>
        <source>O e-mail não foi enviado: %1</source>
        <translation>The e-mail was not sent: %1</translation>
    </message>
    <message>
        <source>O envio do e-mail foi cancelado.</source>
        <translation>The sending of the e-mail was cancelled.</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 recusou o usuário ou a senha.</source>
        <translation>The mail server %1 refused the user or the password.</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 não respondeu em %2 segundos.</source>
        <translation>The mail server %1 did not answer within %2 seconds.</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 não oferece conexão criptografada (STARTTLS); o e-mail não foi enviado.</source>
        <translation>The mail server %1 offers no encrypted connection (STARTTLS); the e-mail was not sent.</translation>
    </message>
    <message>
        <source>O certificado do servidor de e-mail %1 não foi aceito: %2</source>
        <translation>The certificate of the mail server %1 was not accepted: %2</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao servidor de e-mail %1: %2</source>
        <translation>Could not connect to the mail server %1: %2</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 encerrou a conexão ou recusou o e-mail: %2</source>
        <translation>The mail server %1 closed the connection or refused the e-mail: %2</translation>
    </message>
    <message>
        <source>O e-mail não foi enviado pelo servidor %1: %2</source>
        <translation>The e-mail was not sent by the server %1: %2</translation>
    </message>
</context>
<context>
    <name>SpreadsheetOpener</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.
Verifique se algum destes softwares estão instalado!</source>
        <translation>Could not start Microsoft Excel or OpenOffice.
Check that one of these programs is installed!</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show the details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query chart</translation>
    </message>
</context>
<context>
    <name>TF_EnviaEmail</name>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <source>&amp;Para:</source>
        <translation>&amp;To:</translation>
    </message>
    <message>
        <source>C&amp;c:</source>
        <translation>C&amp;c:</translation>
    </message>
    <message>
        <source>&amp;Assunto:</source>
        <translation>Su&amp;bject:</translation>
    </message>
    <message>
        <source>&amp;Mensagem:</source>
        <translation>&amp;Message:</translation>
    </message>
    <message>
        <source>endereços separados por vírgula</source>
        <translation>addresses separated by commas</translation>
    </message>
    <message>
        <source>Relatório em PDF: %1</source>
        <translation>Report as PDF: %1</translation>
    </message>
    <message>
        <source>Anexar a p&amp;lanilha: %1</source>
        <translation>Attach the &amp;workbook: %1</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Ca&amp;ncelar</source>
        <translation>Ca&amp;ncel</translation>
    </message>
    <message>
        <source>Enviando o e-mail para %1...</source>
        <translation>Sending the e-mail to %1...</translation>
    </message>
    <message>
        <source>E-mail enviado para %1.</source>
        <translation>E-mail sent to %1.</translation>
    </message>
    <message>
        <source>O e-mail não foi enviado.</source>
        <translation>The e-mail was not sent.</translation>
    </message>
    <message>
        <source>Cancelando o envio...</source>
        <translation>Cancelling the sending...</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Mensagem Exibida</source>
        <translation>Displayed Message</translation>
    </message>
    <message>
        <source>Mensagem Técnica</source>
        <translation>Technical Message</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <extracomment>The title of a window that was given none of its own.</extracomment>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches anywhere in the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches the start of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches the end of the field</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <extracomment>A page number with a fraction; worded as the other number conversion errors.</extracomment>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localizar um texto nas páginas (Ctrl+F)</source>
        <translation>Find a text in the pages (Ctrl+F)</translation>
    </message>
    <message>
        <source>&amp;Páginas</source>
        <translation>Thumb&amp;nails</translation>
    </message>
    <message>
        <source>Mostrar as páginas em miniatura</source>
        <translation>Show the pages as thumbnails</translation>
    </message>
    <message>
        <source>Pa&amp;rtes</source>
        <translation>&amp;Outline</translation>
    </message>
    <message>
        <source>Mostrar as partes do relatório</source>
        <translation>Show the parts of the report</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>View the report on video</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Relatório</source>
        <extracomment>The name of the worksheet that holds the report&apos;s records.</extracomment>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Total:%1</source>
        <extracomment>The number of inconsistencies listed.</extracomment>
        <translation>Total: %1</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Formato</source>
        <extracomment>The kind of file the report is exported to.</extracomment>
        <translation>Format</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Caminho</source>
        <extracomment>The file the report is exported to: its folder and name.</extracomment>
        <translation>Path</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No path was entered to save the file. Please check!</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>db::Field</name>
    <message>
        <source>Field &apos;%1&apos;: %2</source>
        <translation>Field &apos;%1&apos;: %2</translation>
    </message>
</context>
<context>
    <name>format::FormatSettings</name>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>&apos;%1&apos; is not a valid floating point value</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date (%2)</source>
        <extracomment>%2 is the date format the user types, as &quot;dd/mm/yyyy&quot;.</extracomment>
        <translation>&apos;%1&apos; is not a valid date (%2)</translation>
    </message>
</context>
<context>
    <name>format::Rounding</name>
    <message>
        <source>&apos;%1&apos; is out of the integer range</source>
        <translation>&apos;%1&apos; is out of the integer range</translation>
    </message>
</context>
<context>
    <name>materia_prima::ExportSheets</name>
    <message>
        <source>Analítico</source>
        <comment>worksheet name, at most 31 characters</comment>
        <translation>Detailed</translation>
    </message>
    <message>
        <source>Abate</source>
        <comment>worksheet name, at most 31 characters</comment>
        <translation>Slaughter</translation>
    </message>
    <message>
        <source>Compras</source>
        <comment>worksheet name, at most 31 characters</comment>
        <translation>Purchases</translation>
    </message>
    <message>
        <source>Resumo por Prazo de Pagamento</source>
        <comment>worksheet name, at most 31 characters</comment>
        <translation>Summary by Payment Term</translation>
    </message>
</context>
<context>
    <name>materia_prima::FiltroDescricao</name>
    <message>
        <source>&lt;Todos&gt;</source>
        <comment>all suppliers</comment>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <comment>all species</comment>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <comment>all municipalities</comment>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <comment>all products</comment>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <comment>all states</comment>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&lt; Todas &gt;</source>
        <comment>all companies</comment>
        <translation>&lt; All &gt;</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <extracomment>A period: its first and its last day.</extracomment>
        <translation>%1 to %2</translation>
    </message>
</context>
<context>
    <name>materia_prima::PrazoPagamentoModel</name>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Start Value</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>End Value</translation>
    </message>
</context>
<context>
    <name>materia_prima::RB_Analitico</name>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Código Fornecedor</source>
        <translation>Supplier Code</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>City</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>St.</translation>
    </message>
    <message>
        <source>Rastr.</source>
        <translation>Trace</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Preço</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Prazo</source>
        <translation>Term</translation>
    </message>
    <message>
        <source>@ / Cab</source>
        <translation>@ / Head</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>Vlr Frete</source>
        <translation>Freight Amt</translation>
    </message>
    <message>
        <source>Assessor</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Commission</translation>
    </message>
    <message>
        <source>Custo Total</source>
        <translation>Total Cost</translation>
    </message>
    <message>
        <source>Custo Cabeça</source>
        <translation>Cost / Head</translation>
    </message>
    <message>
        <source>Custo @</source>
        <translation>Cost / @</translation>
    </message>
    <message>
        <source>Custo KG</source>
        <translation>Cost / KG</translation>
    </message>
    <message>
        <source>FÊMEAS ABATIDAS</source>
        <translation>FEMALES SLAUGHTERED</translation>
    </message>
    <message>
        <source>MACHOS ABATIDOS</source>
        <translation>MALES SLAUGHTERED</translation>
    </message>
    <message>
        <source>COMPRAS</source>
        <translation>PURCHASES</translation>
    </message>
    <message>
        <source>S</source>
        <comment>traced</comment>
        <extracomment>A traced line, in a column of one letter: the first letter of &quot;yes&quot;.</extracomment>
        <translation>Y</translation>
    </message>
    <message>
        <source>N</source>
        <comment>not traced</comment>
        <extracomment>A line not traced, in a column of one letter: the first letter of &quot;no&quot;.</extracomment>
        <translation>N</translation>
    </message>
    <message>
        <source>Relatório Analítico (Abate / Matéria Prima)</source>
        <translation>Detailed Report (Slaughter / Raw Material)</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Fornecedor:</source>
        <translation>Supplier:</translation>
    </message>
    <message>
        <source>Município:</source>
        <translation>City:</translation>
    </message>
    <message>
        <source>UF:</source>
        <translation>State:</translation>
    </message>
    <message>
        <source>Espécie:</source>
        <translation>Species:</translation>
    </message>
    <message>
        <source>Frete</source>
        <extracomment>Heading over the columns &quot;Km&quot; and &quot;Vlr Frete&quot;.</extracomment>
        <translation>Freight</translation>
    </message>
    <message>
        <source>Comissão</source>
        <comment>column group</comment>
        <extracomment>Heading over the columns &quot;Assessor&quot; and &quot;Comissão&quot; (the agent and the commission paid).</extracomment>
        <translation>Commission</translation>
    </message>
    <message>
        <source>Custo</source>
        <extracomment>Heading over the columns &quot;Custo Total&quot;, &quot;Cabeça&quot;, &quot;@&quot; and &quot;KG&quot;.</extracomment>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Cabeça</source>
        <extracomment>Under &quot;Custo&quot;: the cost per head.</extracomment>
        <translation>Head</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <extracomment>Before the date and time the report was printed.</extracomment>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <extracomment>Before the page number.</extracomment>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>materia_prima::RB_Relatorio</name>
    <message>
        <source>Sexo</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>Peso Vivo</source>
        <translation>Live Weight</translation>
    </message>
    <message>
        <source>Peso Morto</source>
        <translation>Carcass Weight</translation>
    </message>
    <message>
        <source>Quebra / Rend.</source>
        <translation>Shrink / Yield</translation>
    </message>
    <message>
        <source>Kg / Cabeça</source>
        <translation>Kg / Head</translation>
    </message>
    <message>
        <source>@ / Cabeça</source>
        <translation>@ / Head</translation>
    </message>
    <message>
        <source>Valor Compra</source>
        <translation>Purchase Value</translation>
    </message>
    <message>
        <source>Frete</source>
        <translation>Freight</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Commission</translation>
    </message>
    <message>
        <source>Custo Total</source>
        <translation>Total Cost</translation>
    </message>
    <message>
        <source>Custo / Cab</source>
        <translation>Cost / Head</translation>
    </message>
    <message>
        <source>Custo / @</source>
        <translation>Cost / @</translation>
    </message>
    <message>
        <source>Custo / KG</source>
        <translation>Cost / KG</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Product Code</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Prazo Pagamento</source>
        <translation>Payment Term</translation>
    </message>
    <message>
        <source>Valor Abate</source>
        <translation>Slaughter Value</translation>
    </message>
    <message>
        <source>% Abate</source>
        <translation>% Slaughter</translation>
    </message>
    <message>
        <source>% Compra</source>
        <translation>% Purchase</translation>
    </message>
    <message>
        <source>% Total</source>
        <translation>% Total</translation>
    </message>
    <message>
        <source>FÊMEAS</source>
        <extracomment>Females, in a column about six capital letters wide.</extracomment>
        <translation>FEMALE</translation>
    </message>
    <message>
        <source>MACHOS</source>
        <extracomment>Males, in a column about six capital letters wide.</extracomment>
        <translation>MALE</translation>
    </message>
    <message>
        <source>0 - Todas</source>
        <comment>all companies</comment>
        <translation>0 - All</translation>
    </message>
    <message>
        <source>Reporting Matéria-Prima</source>
        <translation>Reporting Matéria-Prima</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Abate</source>
        <translation>Slaughter</translation>
    </message>
    <message>
        <source>Compras</source>
        <translation>Purchases</translation>
    </message>
    <message>
        <source>Valor</source>
        <comment>first line of the heading Valor Compra</comment>
        <translation>Purchase</translation>
    </message>
    <message>
        <source>Compra</source>
        <comment>second line of the heading Valor Compra</comment>
        <translation>Value</translation>
    </message>
    <message>
        <source>Custo Compra</source>
        <translation>Purchase Cost</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source> / Cab</source>
        <extracomment>Under &quot;Custo Compra&quot;: the cost per head.</extracomment>
        <translation> / Head</translation>
    </message>
    <message>
        <source>Bovinos</source>
        <translation>Cattle</translation>
    </message>
    <message>
        <source>Resumo por Prazo de Pagamento</source>
        <translation>Summary by Payment Term</translation>
    </message>
    <message>
        <source>Compra</source>
        <translation>Purchase</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <extracomment>Before the date and time the report was printed.</extracomment>
        <translation>Printed:</translation>
    </message>
</context>
<context>
    <name>materia_prima::ReportMail</name>
    <message>
        <source>Sintético</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Detailed</translation>
    </message>
    <message>
        <source>Segue em anexo o relatório Reporting Matéria-Prima (%1) do período %2.</source>
        <translation>Attached is the report Reporting Matéria-Prima (%1) for the period %2.</translation>
    </message>
</context>
<context>
    <name>materia_prima::ReportRun</name>
    <message>
        <source>Data Inicial ou Data Final Inválida!</source>
        <translation>Invalid start date or end date!</translation>
    </message>
    <message>
        <source>Data Inicial não pode ser maior que a Data Final!</source>
        <translation>The start date cannot be later than the end date!</translation>
    </message>
    <message>
        <source>Não Existem Dados para o Período Informado!</source>
        <translation>No data for the period entered!</translation>
    </message>
</context>
<context>
    <name>materia_prima::ResumoPorPrazo</name>
    <message>
        <source>Fora das faixas</source>
        <translation>Outside the ranges</translation>
    </message>
</context>
<context>
    <name>materia_prima::TF_RReportingMateriaPrima</name>
    <message>
        <source>Operação não Permitida! Faixa Cadastrada.</source>
        <translation>Operation not allowed! Range already registered.</translation>
    </message>
    <message>
        <source>Operação não Permitida! Valor Inicial maior que o Valor Final.</source>
        <translation>Operation not allowed! Start value greater than end value.</translation>
    </message>
    <message>
        <source>Deseja atualizar os parâmetros de prazo pagamento  para o relatório reporting faturamento ?</source>
        <translation>Do you want to update the payment term parameters for the billing report (Reporting Faturamento)?</translation>
    </message>
    <message>
        <source>Empresa não informada!</source>
        <translation>Company not entered!</translation>
    </message>
    <message>
        <source>Reporting Matéria-Prima</source>
        <translation>Reporting Matéria-Prima</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Modo</source>
        <extracomment>The report&apos;s style: analytic or synthetic.</extracomment>
        <translation>Type</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Detailed</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Abate</source>
        <extracomment>The filters of the slaughter lines.</extracomment>
        <translation>Slaughter</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>City</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Matéria Prima</source>
        <translation>Raw Material</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Prazo Pagamento</source>
        <translation>Payment Term</translation>
    </message>
    <message>
        <source>Atualizar parametros prazo pagamento</source>
        <translation>Update payment term parameters</translation>
    </message>
    <message>
        <source>Pesquisa Pecuaristas</source>
        <translation>Search Cattle Ranchers</translation>
    </message>
</context>
<context>
    <name>report::Document</name>
    <message>
        <source>Não foi possível guardar as páginas do relatório na pasta temporária %1: %2</source>
        <translation>Could not save the report&apos;s pages in the temporary folder %1: %2</translation>
    </message>
    <message>
        <source>A página %1 do relatório não pôde ser lida de volta da pasta temporária.</source>
        <translation>Page %1 of the report could not be read back from the temporary folder.</translation>
    </message>
</context>
<context>
    <name>report::PrinterDevice</name>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>Could not start printing.</translation>
    </message>
</context>
<context>
    <name>report::ReportOutput</name>
    <message>
        <source>Arquivo PDF não informado.</source>
        <translation>PDF file not specified.</translation>
    </message>
</context>
<context>
    <name>report::SystemVariable</name>
    <message>
        <source>Página %1 de %2</source>
        <extracomment>Printed on a report&apos;s page: its number and the report&apos;s count of pages.</extracomment>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>report::Viewer</name>
    <message>
        <source>Erro ao gerar o relatório</source>
        <translation>Error generating the report</translation>
    </message>
    <message>
        <source>Calculando página %1...</source>
        <extracomment>The status line while the pages are still being laid out: the page under way.</extracomment>
        <translation>Calculating page %1...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <extracomment>The status line: the page shown and the number of pages.</extracomment>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>ui::Dispatcher</name>
    <message>
        <source>Falha desconhecida</source>
        <translation>Unknown failure</translation>
    </message>
</context>
<context>
    <name>widgets::DateEdit</name>
    <message>
        <source>Calendário</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Limpar</source>
        <extracomment>Empties the date box.</extracomment>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Hoje</source>
        <translation>Today</translation>
    </message>
</context>
<context>
    <name>widgets::QueryGrid</name>
    <message>
        <source>Excluir o registro?</source>
        <translation>Delete the record?</translation>
    </message>
</context>
</TS>
