<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>CommonRoutines</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <comment>all companies</comment>
        <translation>&lt;Todas&gt;</translation>
    </message>
</context>
<context>
    <name>FilteredSearchDialog</name>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
</context>
<context>
    <name>LookupColumns</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>Municipio</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>MailAddress</name>
    <message>
        <source>O campo &quot;%1&quot; tem uma quebra de linha ou um caractere de controle; o e-mail não foi enviado.</source>
        <translation>El campo &quot;%1&quot; tiene un salto de línea o un carácter de control; el correo no fue enviado.</translation>
    </message>
    <message>
        <source>Endereço de e-mail inválido no campo &quot;%1&quot;: %2</source>
        <translation>Dirección de correo no válida en el campo &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>MailMessage</name>
    <message>
        <source>De</source>
        <translation>De</translation>
    </message>
    <message>
        <source>Informe ao menos um destinatário no campo &quot;%1&quot;.</source>
        <translation>Informe al menos un destinatario en el campo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Para</source>
        <translation>Para</translation>
    </message>
    <message>
        <source>Cc</source>
        <translation>Cc</translation>
    </message>
    <message>
        <source>Assunto</source>
        <translation>Asunto</translation>
    </message>
    <message>
        <source>Anexo</source>
        <translation>Adjunto</translation>
    </message>
    <message>
        <source>Os anexos somam %1, acima do limite de %2; o e-mail não foi enviado.</source>
        <translation>Los adjuntos suman %1, por encima del límite de %2; el correo no fue enviado.</translation>
    </message>
    <message>
        <source>Não foi possível ler o anexo %1: %2</source>
        <translation>No fue posible leer el adjunto %1: %2</translation>
    </message>
</context>
<context>
    <name>MailSettings</name>
    <message>
        <source>A configuração %1 não aceita o valor &quot;%2&quot;.</source>
        <translation>La configuración %1 no acepta el valor &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>PreviewFindBar</name>
    <message>
        <source>Procurando na página %1 de %2...</source>
        <extracomment>The status line while a text is looked for in the pages.</extracomment>
        <translation>Buscando en la página %1 de %2...</translation>
    </message>
    <message>
        <source>ocorrência %1 de %2 nesta página</source>
        <extracomment>The status line after a find: which match of how many on the page shown.</extracomment>
        <translation>coincidencia %1 de %2 en esta página</translation>
    </message>
    <message>
        <source>Texto não encontrado: &quot;%1&quot;</source>
        <translation>Texto no encontrado: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Localizar:</source>
        <extracomment>Before the find box of the preview.</extracomment>
        <translation>Buscar:</translation>
    </message>
    <message>
        <source>Texto a localizar nas páginas (Enter: próxima ocorrência)</source>
        <translation>Texto a buscar en las páginas (Enter: siguiente coincidencia)</translation>
    </message>
    <message>
        <source>Ocorrência anterior (Shift+F3)</source>
        <translation>Coincidencia anterior (Shift+F3)</translation>
    </message>
    <message>
        <source>Próxima ocorrência (F3)</source>
        <translation>Siguiente coincidencia (F3)</translation>
    </message>
</context>
<context>
    <name>PreviewSidePanel</name>
    <message>
        <source>Parte do relatório</source>
        <extracomment>Headings of the preview&apos;s outline: the parts of the report and their first pages.</extracomment>
        <translation>Parte del informe</translation>
    </message>
    <message>
        <source>Página</source>
        <translation>Página</translation>
    </message>
    <message>
        <source>Páginas do relatório</source>
        <translation>Páginas del informe</translation>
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
        <translation>Relación de Inconsistencias Contables</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <extracomment>Before the date the list was printed.</extracomment>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <extracomment>Before the page number.</extracomment>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>ReportExport</name>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Informe exportado con éxito</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. 
Deseja sobrescrever o arquivo existente?</source>
        <translation>El archivo informado ya existe. 
¿Desea sobrescribir el archivo existente?</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>¡Error al generar el archivo! Por favor, verifique si está instalado el programa: Office u OpenOffice.</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Proceso Concluido ::.</translation>
    </message>
    <message>
        <source>Exportação concluída! 
Deseja visualizar a planilha?</source>
        <translation>¡Exportación concluida! 
¿Desea ver la hoja de cálculo?</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
    <message>
        <source>Pesquisa </source>
        <extracomment>The title of a search dialog whose caller gave it none of its own.</extracomment>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>SearchFilter</name>
    <message>
        <source>O valor &quot;%1&quot; não é um número válido para o campo %2.</source>
        <translation>El valor &quot;%1&quot; no es un número válido para el campo %2.</translation>
    </message>
    <message>
        <source>O valor &quot;%1&quot; não é uma data válida (dd/mm/aaaa) para o campo %2.</source>
        <translation>El valor &quot;%1&quot; no es una fecha válida (dd/mm/aaaa) para el campo %2.</translation>
    </message>
    <message>
        <source>Contendo</source>
        <extracomment>A search comparison: the column holds the typed value anywhere.</extracomment>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <extracomment>A search comparison: the column starts with the typed value.</extracomment>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <extracomment>A search comparison: the column ends with the typed value.</extracomment>
        <translation>Termina con</translation>
    </message>
</context>
<context>
    <name>SmtpClient</name>
    <message>
        <source>O servidor de e-mail não está configurado.</source>
        <translation>El servidor de correo no está configurado.</translation>
    </message>
    <message>
        <source>O endereço do servidor de e-mail deve ser smtp://servidor:porta ou smtps://servidor:porta.</source>
        <translation>La dirección del servidor de correo debe ser smtp://servidor:puerto o smtps://servidor:puerto.</translation>
    </message>
    <message>
        <source>O endereço do servidor de e-mail não pode conter usuário nem senha.</source>
        <translation>La dirección del servidor de correo no puede contener usuario ni contraseña.</translation>
    </message>
    <message>
        <source>O remetente configurado não é um endereço de e-mail válido: %1</source>
        <translation>El remitente configurado no es una dirección de correo válida: %1</translation>
    </message>
    <message>
        <source>Um servidor de e-mail sem criptografia não pode receber usuário e senha.</source>
        <translation>Un servidor de correo sin cifrado no puede recibir usuario y contraseña.</translation>
    </message>
    <message>
        <source>O endereço smtps:// sempre usa criptografia.</source>
        <translation>La dirección smtps:// siempre usa cifrado.</translation>
    </message>
    <message>
        <source>O arquivo de certificados %1 não pode ser lido.</source>
        <translation>El archivo de certificados %1 no se puede leer.</translation>
    </message>
    <message>
        <source>O e-mail não foi enviado: %1</source>
        <translation>El correo no fue enviado: %1</translation>
    </message>
    <message>
        <source>O envio do e-mail foi cancelado.</source>
        <translation>El envío del correo fue cancelado.</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 recusou o usuário ou a senha.</source>
        <translation>El servidor de correo %1 rechazó el usuario o la contraseña.</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 não respondeu em %2 segundos.</source>
        <translation>El servidor de correo %1 no respondió en %2 segundos.</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 não oferece conexão criptografada (STARTTLS); o e-mail não foi enviado.</source>
        <translation>El servidor de correo %1 no ofrece conexión cifrada (STARTTLS); el correo no fue enviado.</translation>
    </message>
    <message>
        <source>O certificado do servidor de e-mail %1 não foi aceito: %2</source>
        <translation>El certificado del servidor de correo %1 no fue aceptado: %2</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao servidor de e-mail %1: %2</source>
        <translation>No fue posible conectar con el servidor de correo %1: %2</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 encerrou a conexão ou recusou o e-mail: %2</source>
        <translation>El servidor de correo %1 cerró la conexión o rechazó el correo: %2</translation>
    </message>
    <message>
        <source>O e-mail não foi enviado pelo servidor %1: %2</source>
        <translation>El correo no fue enviado por el servidor %1: %2</translation>
    </message>
</context>
<context>
    <name>SpreadsheetOpener</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.
Verifique se algum destes softwares estão instalado!</source>
        <translation>No fue posible iniciar Microsoft Excel u OpenOffice.
¡Verifique si alguno de estos programas está instalado!</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar los detalles del ítem seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>G&amp;ráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>TF_EnviaEmail</name>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar correo</translation>
    </message>
    <message>
        <source>&amp;Para:</source>
        <translation>&amp;Para:</translation>
    </message>
    <message>
        <source>C&amp;c:</source>
        <translation>C&amp;c:</translation>
    </message>
    <message>
        <source>&amp;Assunto:</source>
        <translation>&amp;Asunto:</translation>
    </message>
    <message>
        <source>&amp;Mensagem:</source>
        <translation>&amp;Mensaje:</translation>
    </message>
    <message>
        <source>endereços separados por vírgula</source>
        <translation>direcciones separadas por coma</translation>
    </message>
    <message>
        <source>Relatório em PDF: %1</source>
        <translation>Informe en PDF: %1</translation>
    </message>
    <message>
        <source>Anexar a p&amp;lanilha: %1</source>
        <translation>Adjuntar la &amp;hoja de cálculo: %1</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Ca&amp;ncelar</source>
        <translation>Ca&amp;ncelar</translation>
    </message>
    <message>
        <source>Enviando o e-mail para %1...</source>
        <translation>Enviando el correo a %1...</translation>
    </message>
    <message>
        <source>E-mail enviado para %1.</source>
        <translation>Correo enviado a %1.</translation>
    </message>
    <message>
        <source>O e-mail não foi enviado.</source>
        <translation>El correo no fue enviado.</translation>
    </message>
    <message>
        <source>Cancelando o envio...</source>
        <translation>Cancelando el envío...</translation>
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
        <translation>Mensaje Mostrado</translation>
    </message>
    <message>
        <source>Mensagem Técnica</source>
        <translation>Mensaje Técnico</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <extracomment>The title of a window that was given none of its own.</extracomment>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Comienza por</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina por</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Completa</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <extracomment>A page number with a fraction; worded as the other number conversion errors.</extracomment>
        <translation>&apos;%1&apos; no es un valor entero válido</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localizar um texto nas páginas (Ctrl+F)</source>
        <translation>Buscar un texto en las páginas (Ctrl+F)</translation>
    </message>
    <message>
        <source>&amp;Páginas</source>
        <translation>&amp;Páginas</translation>
    </message>
    <message>
        <source>Mostrar as páginas em miniatura</source>
        <translation>Mostrar las páginas en miniatura</translation>
    </message>
    <message>
        <source>Pa&amp;rtes</source>
        <translation>Pa&amp;rtes</translation>
    </message>
    <message>
        <source>Mostrar as partes do relatório</source>
        <translation>Mostrar las partes del informe</translation>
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
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Ver el informe en pantalla</translation>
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
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Relatório</source>
        <extracomment>The name of the worksheet that holds the report&apos;s records.</extracomment>
        <translation>Informe</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Total:%1</source>
        <extracomment>The number of inconsistencies listed.</extracomment>
        <translation>Total:%1</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Formato</source>
        <extracomment>The kind of file the report is exported to.</extracomment>
        <translation>Formato</translation>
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
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No se informó la ruta para guardar el archivo. ¡Por favor, verifique!</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cierre la pantalla</translation>
    </message>
</context>
<context>
    <name>db::Field</name>
    <message>
        <source>Field &apos;%1&apos;: %2</source>
        <translation>Campo &apos;%1&apos;: %2</translation>
    </message>
</context>
<context>
    <name>format::FormatSettings</name>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>&apos;%1&apos; no es un valor numérico válido</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date (%2)</source>
        <extracomment>%2 is the date format the user types, as &quot;dd/mm/yyyy&quot;.</extracomment>
        <translation>&apos;%1&apos; no es una fecha válida (%2)</translation>
    </message>
</context>
<context>
    <name>format::Rounding</name>
    <message>
        <source>&apos;%1&apos; is out of the integer range</source>
        <translation>&apos;%1&apos; está fuera del rango de los enteros</translation>
    </message>
</context>
<context>
    <name>materia_prima::ExportSheets</name>
    <message>
        <source>Analítico</source>
        <comment>worksheet name, at most 31 characters</comment>
        <translation>Analítico</translation>
    </message>
    <message>
        <source>Abate</source>
        <comment>worksheet name, at most 31 characters</comment>
        <translation>Faena</translation>
    </message>
    <message>
        <source>Compras</source>
        <comment>worksheet name, at most 31 characters</comment>
        <translation>Compras</translation>
    </message>
    <message>
        <source>Resumo por Prazo de Pagamento</source>
        <comment>worksheet name, at most 31 characters</comment>
        <translation>Resumen por Plazo de Pago</translation>
    </message>
</context>
<context>
    <name>materia_prima::FiltroDescricao</name>
    <message>
        <source>&lt;Todos&gt;</source>
        <comment>all suppliers</comment>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <comment>all species</comment>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <comment>all municipalities</comment>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <comment>all products</comment>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <comment>all states</comment>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>&lt; Todas &gt;</source>
        <comment>all companies</comment>
        <translation>&lt; Todas &gt;</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <extracomment>A period: its first and its last day.</extracomment>
        <translation>%1 a %2</translation>
    </message>
</context>
<context>
    <name>materia_prima::PrazoPagamentoModel</name>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Valor Inicial</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>Valor Final</translation>
    </message>
</context>
<context>
    <name>materia_prima::RB_Analitico</name>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Código Fornecedor</source>
        <translation>Código Proveedor</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>Municipio</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>Est.</translation>
    </message>
    <message>
        <source>Rastr.</source>
        <translation>Traz.</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Preço</source>
        <translation>Precio</translation>
    </message>
    <message>
        <source>Prazo</source>
        <translation>Plazo</translation>
    </message>
    <message>
        <source>@ / Cab</source>
        <translation>@ / Cab</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>Vlr Frete</source>
        <translation>Valor Flete</translation>
    </message>
    <message>
        <source>Assessor</source>
        <translation>Comisionista</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Comisión</translation>
    </message>
    <message>
        <source>Custo Total</source>
        <translation>Costo Total</translation>
    </message>
    <message>
        <source>Custo Cabeça</source>
        <translation>Costo Cabeza</translation>
    </message>
    <message>
        <source>Custo @</source>
        <translation>Costo @</translation>
    </message>
    <message>
        <source>Custo KG</source>
        <translation>Costo KG</translation>
    </message>
    <message>
        <source>FÊMEAS ABATIDAS</source>
        <translation>HEMBRAS FAENADAS</translation>
    </message>
    <message>
        <source>MACHOS ABATIDOS</source>
        <translation>MACHOS FAENADOS</translation>
    </message>
    <message>
        <source>COMPRAS</source>
        <translation>COMPRAS</translation>
    </message>
    <message>
        <source>S</source>
        <comment>traced</comment>
        <extracomment>A traced line, in a column of one letter: the first letter of &quot;yes&quot;.</extracomment>
        <translation>S</translation>
    </message>
    <message>
        <source>N</source>
        <comment>not traced</comment>
        <extracomment>A line not traced, in a column of one letter: the first letter of &quot;no&quot;.</extracomment>
        <translation>N</translation>
    </message>
    <message>
        <source>Relatório Analítico (Abate / Matéria Prima)</source>
        <translation>Informe Analítico (Faena / Materia Prima)</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Fornecedor:</source>
        <translation>Proveedor:</translation>
    </message>
    <message>
        <source>Município:</source>
        <translation>Municipio:</translation>
    </message>
    <message>
        <source>UF:</source>
        <translation>Estado:</translation>
    </message>
    <message>
        <source>Espécie:</source>
        <translation>Especie:</translation>
    </message>
    <message>
        <source>Frete</source>
        <extracomment>Heading over the columns &quot;Km&quot; and &quot;Vlr Frete&quot;.</extracomment>
        <translation>Flete</translation>
    </message>
    <message>
        <source>Comissão</source>
        <comment>column group</comment>
        <extracomment>Heading over the columns &quot;Assessor&quot; and &quot;Comissão&quot; (the agent and the commission paid).</extracomment>
        <translation>Comisión</translation>
    </message>
    <message>
        <source>Custo</source>
        <extracomment>Heading over the columns &quot;Custo Total&quot;, &quot;Cabeça&quot;, &quot;@&quot; and &quot;KG&quot;.</extracomment>
        <translation>Costo</translation>
    </message>
    <message>
        <source>Cabeça</source>
        <extracomment>Under &quot;Custo&quot;: the cost per head.</extracomment>
        <translation>Cabeza</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <extracomment>Before the date and time the report was printed.</extracomment>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <extracomment>Before the page number.</extracomment>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>materia_prima::RB_Relatorio</name>
    <message>
        <source>Sexo</source>
        <translation>Sexo</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Cabezas</translation>
    </message>
    <message>
        <source>Peso Vivo</source>
        <translation>Peso Vivo</translation>
    </message>
    <message>
        <source>Peso Morto</source>
        <translation>Peso Muerto</translation>
    </message>
    <message>
        <source>Quebra / Rend.</source>
        <translation>Merma / Rend.</translation>
    </message>
    <message>
        <source>Kg / Cabeça</source>
        <translation>Kg / Cabeza</translation>
    </message>
    <message>
        <source>@ / Cabeça</source>
        <translation>@ / Cabeza</translation>
    </message>
    <message>
        <source>Valor Compra</source>
        <translation>Valor Compra</translation>
    </message>
    <message>
        <source>Frete</source>
        <translation>Flete</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Comisión</translation>
    </message>
    <message>
        <source>Custo Total</source>
        <translation>Costo Total</translation>
    </message>
    <message>
        <source>Custo / Cab</source>
        <translation>Costo / Cab</translation>
    </message>
    <message>
        <source>Custo / @</source>
        <translation>Costo / @</translation>
    </message>
    <message>
        <source>Custo / KG</source>
        <translation>Costo / KG</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Código Producto</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Prazo Pagamento</source>
        <translation>Plazo de Pago</translation>
    </message>
    <message>
        <source>Valor Abate</source>
        <translation>Valor Faena</translation>
    </message>
    <message>
        <source>% Abate</source>
        <translation>% Faena</translation>
    </message>
    <message>
        <source>% Compra</source>
        <translation>% Compra</translation>
    </message>
    <message>
        <source>% Total</source>
        <translation>% Total</translation>
    </message>
    <message>
        <source>FÊMEAS</source>
        <extracomment>Females, in a column about six capital letters wide.</extracomment>
        <translation>HEMBRA</translation>
    </message>
    <message>
        <source>MACHOS</source>
        <extracomment>Males, in a column about six capital letters wide.</extracomment>
        <translation>MACHO</translation>
    </message>
    <message>
        <source>0 - Todas</source>
        <comment>all companies</comment>
        <translation>0 - Todas</translation>
    </message>
    <message>
        <source>Reporting Matéria-Prima</source>
        <translation>Reporting Materia Prima</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Abate</source>
        <translation>Faena</translation>
    </message>
    <message>
        <source>Compras</source>
        <translation>Compras</translation>
    </message>
    <message>
        <source>Valor</source>
        <comment>first line of the heading Valor Compra</comment>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Compra</source>
        <comment>second line of the heading Valor Compra</comment>
        <translation>Compra</translation>
    </message>
    <message>
        <source>Custo Compra</source>
        <translation>Costo de Compra</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source> / Cab</source>
        <extracomment>Under &quot;Custo Compra&quot;: the cost per head.</extracomment>
        <translation> / Cab</translation>
    </message>
    <message>
        <source>Bovinos</source>
        <translation>Bovinos</translation>
    </message>
    <message>
        <source>Resumo por Prazo de Pagamento</source>
        <translation>Resumen por Plazo de Pago</translation>
    </message>
    <message>
        <source>Compra</source>
        <translation>Compra</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <extracomment>Before the date and time the report was printed.</extracomment>
        <translation>Emisión:</translation>
    </message>
</context>
<context>
    <name>materia_prima::ReportMail</name>
    <message>
        <source>Sintético</source>
        <translation>Sintético</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Analítico</translation>
    </message>
    <message>
        <source>Segue em anexo o relatório Reporting Matéria-Prima (%1) do período %2.</source>
        <translation>Se adjunta el informe Reporting Matéria-Prima (%1) del período %2.</translation>
    </message>
</context>
<context>
    <name>materia_prima::ReportRun</name>
    <message>
        <source>Data Inicial ou Data Final Inválida!</source>
        <translation>¡Fecha inicial o fecha final inválida!</translation>
    </message>
    <message>
        <source>Data Inicial não pode ser maior que a Data Final!</source>
        <translation>¡La fecha inicial no puede ser mayor que la fecha final!</translation>
    </message>
    <message>
        <source>Não Existem Dados para o Período Informado!</source>
        <translation>¡No existen datos para el período informado!</translation>
    </message>
</context>
<context>
    <name>materia_prima::ResumoPorPrazo</name>
    <message>
        <source>Fora das faixas</source>
        <translation>Fuera de los rangos</translation>
    </message>
</context>
<context>
    <name>materia_prima::TF_RReportingMateriaPrima</name>
    <message>
        <source>Operação não Permitida! Faixa Cadastrada.</source>
        <translation>¡Operación no permitida! Rango ya registrado.</translation>
    </message>
    <message>
        <source>Operação não Permitida! Valor Inicial maior que o Valor Final.</source>
        <translation>¡Operación no permitida! Valor inicial mayor que el valor final.</translation>
    </message>
    <message>
        <source>Deseja atualizar os parâmetros de prazo pagamento  para o relatório reporting faturamento ?</source>
        <translation>¿Desea actualizar los parámetros de plazo de pago para el informe Reporting Facturación?</translation>
    </message>
    <message>
        <source>Empresa não informada!</source>
        <translation>¡Empresa no informada!</translation>
    </message>
    <message>
        <source>Reporting Matéria-Prima</source>
        <translation>Reporting Materia Prima</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Modo</source>
        <extracomment>The report&apos;s style: analytic or synthetic.</extracomment>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Analítico</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Sintético</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Abate</source>
        <extracomment>The filters of the slaughter lines.</extracomment>
        <translation>Faena</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>Municipio</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Matéria Prima</source>
        <translation>Materia Prima</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Prazo Pagamento</source>
        <translation>Plazo de Pago</translation>
    </message>
    <message>
        <source>Atualizar parametros prazo pagamento</source>
        <translation>Actualizar parámetros de plazo de pago</translation>
    </message>
    <message>
        <source>Pesquisa Pecuaristas</source>
        <translation>Búsqueda de Ganaderos</translation>
    </message>
</context>
<context>
    <name>report::Document</name>
    <message>
        <source>Não foi possível guardar as páginas do relatório na pasta temporária %1: %2</source>
        <translation>No fue posible guardar las páginas del informe en la carpeta temporal %1: %2</translation>
    </message>
    <message>
        <source>A página %1 do relatório não pôde ser lida de volta da pasta temporária.</source>
        <translation>La página %1 del informe no pudo leerse de nuevo desde la carpeta temporal.</translation>
    </message>
</context>
<context>
    <name>report::PrinterDevice</name>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>No fue posible iniciar la impresión.</translation>
    </message>
</context>
<context>
    <name>report::ReportOutput</name>
    <message>
        <source>Arquivo PDF não informado.</source>
        <translation>Archivo PDF no informado.</translation>
    </message>
</context>
<context>
    <name>report::SystemVariable</name>
    <message>
        <source>Página %1 de %2</source>
        <extracomment>Printed on a report&apos;s page: its number and the report&apos;s count of pages.</extracomment>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>report::Viewer</name>
    <message>
        <source>Erro ao gerar o relatório</source>
        <translation>Error al generar el informe</translation>
    </message>
    <message>
        <source>Calculando página %1...</source>
        <extracomment>The status line while the pages are still being laid out: the page under way.</extracomment>
        <translation>Calculando página %1...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <extracomment>The status line: the page shown and the number of pages.</extracomment>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>ui::Dispatcher</name>
    <message>
        <source>Falha desconhecida</source>
        <translation>Error desconocido</translation>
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
