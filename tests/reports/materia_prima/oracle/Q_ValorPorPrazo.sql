SELECT SUM(U.VALOR_ABATE) AS VALOR_ABATE,
       SUM(U.VALOR_COMPRA) AS VALOR_COMPRA,
       SUM(U.VALOR_COMPRA) + SUM(U.VALOR_ABATE) AS VALOR_RESUMO,
       SUM(SUM(U.VALOR_ABATE)) OVER () AS VALOR_TOTAL_ABATE,
       SUM(SUM(U.VALOR_COMPRA)) OVER () AS VALOR_TOTAL_COMPRA,
       SUM(SUM(U.VALOR_COMPRA) + SUM(U.VALOR_ABATE)) OVER () AS VALOR_TOTAL_RESUMO,
       U.PRAZO_MEDIO
  FROM (
       SELECT ROUND(SUM(L.VALOR_TOTAL), 2) AS VALOR_ABATE,
              0 AS VALOR_COMPRA,
              COALESCE(L.PRAZO_MEDIO, 0) AS PRAZO_MEDIO
         FROM (
              SELECT V.SEXO,
                     V.CODIGO_EMPRESA,
                     V.DATA_ABATE,
                     V.PRAZO AS PRAZO_MEDIO,
                     V.QUANTIDADE AS CABECAS,
                     CASE WHEN OC.PESO_MORTO = 1 THEN V.PESO ELSE 0 END AS PESO_MORTO,
                     CASE WHEN OC.PESO_MORTO = 1 THEN 0 ELSE V.PESO END AS PESO_VIVO,
                     V.PESO AS PESO_BRUTO,
                     V.TOTAL AS VALOR_TOTAL,
                     V.VALOR_COMPRA_BRUTO,
                     V.COMISSAO,
                     V.VALOR_FRETE,
                     EG.ID_ESPECIE_GADO AS ID_GRUPO_ESPECIE,
                     EG.DESCRICAO AS DESCRICAO_GRUPO_ESPECIE,
                     GE.ID_GENERO,
                     GE.DESCRICAO AS DESCRICAO_GENERO
                FROM (
                     SELECT L3.SEXO,
                            L3.ID_ORDEM_COMPRA_GADO,
                            L3.ID_ESPECIE_GADO,
                            L3.DATA_ABATE,
                            L3.CODIGO_PECUARISTA,
                            L3.PECUARISTA,
                            L3.CODIGO_CIDADE,
                            L3.CIDADE,
                            L3.CODIGO_EMPRESA,
                            L3.RAZAO_SOCIAL,
                            L3.UF,
                            L3.RASTREADO,
                            L3.PRAZO,
                            L3.CODIGO_PRODUTO,
                            L3.DESCRICAO_PRODUTO,
                            L3.QUANTIDADE,
                            L3.PESO,
                            CASE WHEN L3.QUANTIDADE = 0 THEN 0 ELSE ((L3.PESO) / (L3.QUANTIDADE)) / (15) END AS ARROBA_CABECA,
                            L3.VALOR_UNITARIO,
                            L3.VALOR_COMPRA,
                            L3.KM_NEGOCIADO,
                            L3.VALOR_FRETE,
                            L3.ASSESSOR,
                            L3.COMISSAO,
                            (L3.VALOR_COMPRA + L3.VALOR_FRETE + L3.COMISSAO) AS TOTAL,
                            CASE WHEN L3.QUANTIDADE = 0 THEN 0 ELSE ((L3.VALOR_COMPRA + L3.VALOR_FRETE + L3.COMISSAO)) / (L3.QUANTIDADE) END AS VALOR_CABECA,
                            CASE WHEN L3.PESO = 0 THEN 0 ELSE ((L3.VALOR_COMPRA + L3.VALOR_FRETE + L3.COMISSAO)) / ((L3.PESO) / (15)) END AS VALOR_ARROBA,
                            CASE WHEN L3.PESO = 0 THEN 0 ELSE ((L3.VALOR_COMPRA + L3.VALOR_FRETE + L3.COMISSAO)) / (L3.PESO) END AS VALOR_KG,
                            L3.VALOR_COMPRA_BRUTO,
                            L3.VALOR_ICMS
                       FROM (
                            SELECT L2.*,
                                   CASE WHEN L2.METODO_CALCULO IN ('V', 'K') THEN ROUND(COALESCE(L2.BASE_COMISSAO, 0), 2)
                                        ELSE ROUND(L2.BASE_COMISSAO * ((L2.VALOR_LIQUIDO) / (CASE WHEN L2.LIQUIDO_ORDEM = 0 THEN 1 ELSE L2.LIQUIDO_ORDEM END)), 2)
                                   END AS COMISSAO,
                                   ROUND((L2.VALOR_COMPRA_BRUTO * COALESCE(L2.ALIQUOTA_ICMS, 0)) / (100), 2) AS VALOR_ICMS,
                                   L2.VALOR_COMPRA_BRUTO - ROUND((L2.VALOR_COMPRA_BRUTO * COALESCE(L2.ALIQUOTA_ICMS, 0)) / (100), 2) AS VALOR_COMPRA
                              FROM (
                                   SELECT L1.*,
                                          SUM(L1.VALOR_LIQUIDO) OVER (PARTITION BY L1.ID_ORDEM_COMPRA_GADO) AS LIQUIDO_ORDEM,
                                          ROUND(COALESCE(CASE WHEN COALESCE(L1.CABECAS_ORDEM, 0) = 0 THEN 0 ELSE (L1.FRETE_ORDEM) / (L1.CABECAS_ORDEM) * L1.QUANTIDADE * L1.FATOR_FRETE END, 0), 2) AS VALOR_FRETE
                                     FROM (
                                          SELECT EG.SEXO,
                                                 OC.ID_ORDEM_COMPRA_GADO,
                                                 EG.ID_ESPECIE_GADO,
                                                 LA.DATA AS DATA_ABATE,
                                                 F.CODIGO_FORNECEDOR AS CODIGO_PECUARISTA,
                                                 F.RAZAO_SOCIAL AS PECUARISTA,
                                                 CID.CODIGO AS CODIGO_CIDADE,
                                                 CID.DESCRICAO AS CIDADE,
                                                 EM.CODIGO_EMPRESA,
                                                 EM.RAZAO_SOCIAL,
                                                 EST.UF,
                                                 CASE WHEN LA.RASTREADO = 0 THEN 'N' ELSE 'S' END AS RASTREADO,
                                                 (SELECT MAX(COALESCE(FP.DIAS, 0))
                                                    FROM ORVEX_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA FPO
                                                    LEFT JOIN ORVEX_MAT.FORMA_PAGAMENTO FP
                                                      ON FP.CODIGO_FORMA_PAGAMENTO = FPO.CODIGO_FORMA_PAGAMENTO
                                                   WHERE FPO.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) AS PRAZO,
                                                 0 AS CODIGO_PRODUTO,
                                                 CASE WHEN C.SIGLA = 'N' THEN CP.DESCRICAO
                                                      ELSE COALESCE(EG.DESCRICAO, '') || ' (' || COALESCE(TRIM(C.DESCRICAO), '') || ')'
                                                 END AS DESCRICAO_PRODUTO,
                                                 LAP.QUANTIDADE,
                                                 LAP.PESO_LIQUIDO AS PESO,
                                                 LAP.VALOR_UNITARIO,
                                                 (SELECT COALESCE(RG.KM_NEGOCIADO, 0) + COALESCE(RG.KM_NEGOCIADO_TERRA, 0) FROM ORVEX_PEC.RECEBIMENTO_GADO RG WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO AND RG.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL AND ROWNUM = 1) AS KM_NEGOCIADO,
                                                 (SELECT SUM(RG.VALOR_FRETE) FROM ORVEX_PEC.RECEBIMENTO_GADO RG
                                                   WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) AS FRETE_ORDEM,
                                                 (SELECT SUM(LAPO.QUANTIDADE)
                                                    FROM ORVEX_PEC.LOTE_ABATE LAO
                                                    JOIN ORVEX_PEC.LOTE_ABATE_PRECO LAPO ON LAPO.ID_LOTE_ABATE = LAO.ID_LOTE_ABATE
                                                   WHERE LAO.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) AS CABECAS_ORDEM,
                                                 CASE WHEN OC.PESO_MORTO = 0 THEN 2 ELSE 1 END AS FATOR_FRETE,
                                                 SUBSTR(ASSESSOR.NOME, 1, 20) AS ASSESSOR,
                                                 TC.METODO_CALCULO,
                                                 CASE TC.METODO_CALCULO
                                                      WHEN 'P' THEN COALESCE((SELECT SUM(CCE.VALOR)
                                                                                FROM ORVEX_VEN.CONTA_CORRENTE_ENTIDADE CCE
                                                                                JOIN ORVEX_PEC.ACERTO AC ON AC.ID_ACERTO = CCE.ID_ACERTO
                                                                               WHERE AC.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO), 0)
                                                      WHEN 'K' THEN (CASE WHEN OC.PESO_MORTO = 0 THEN CASE WHEN EG.SEXO = 'F' THEN TC.VALOR_CABECA_FEMEA_VIVO ELSE TC.VALOR_CABECA_MACHO_VIVO END ELSE CASE WHEN EG.SEXO = 'F' THEN TC.VALOR_CABECA_FEMEA_MORTO ELSE TC.VALOR_CABECA_MACHO_MORTO END END) * LAP.PESO_LIQUIDO
                                                      WHEN 'V' THEN (CASE WHEN OC.PESO_MORTO = 0 THEN CASE WHEN EG.SEXO = 'F' THEN TC.VALOR_CABECA_FEMEA_VIVO ELSE TC.VALOR_CABECA_MACHO_VIVO END ELSE CASE WHEN EG.SEXO = 'F' THEN TC.VALOR_CABECA_FEMEA_MORTO ELSE TC.VALOR_CABECA_MACHO_MORTO END END) * LAP.QUANTIDADE
                                                      ELSE COALESCE(ROUND((LAP.VALOR_UNITARIO * TC.PERCENTUAL_PRECO_PAGO) / (100) * LAP.QUANTIDADE - (LAP.VALOR_UNITARIO * TC.PERCENTUAL_PRECO_PAGO) / (100) * LAP.QUANTIDADE * (CASE WHEN OC.FUNRURAL_LIVRE = 0 THEN (A.ALIQUOTA_FUNRURAL) / (100) ELSE 0 END), 2), 0)
                                                 END AS BASE_COMISSAO,
                                                 CASE WHEN LAP.PESO_LIQUIDO = 0 THEN 0 ELSE ROUND((LAP.PESO_LIQUIDO) / (15) * LAP.VALOR_UNITARIO, 2) END AS VALOR_COMPRA_BRUTO,
                                                 CASE WHEN LAP.PESO_LIQUIDO = 0 THEN 0
                                                      WHEN OC.PESO_MORTO = 1 THEN ROUND((LAP.PESO_LIQUIDO) / (15) * LAP.VALOR_UNITARIO - (LAP.PESO_LIQUIDO) / (15) * LAP.VALOR_UNITARIO * (CASE WHEN OC.FUNRURAL_LIVRE = 0 THEN (A.ALIQUOTA_FUNRURAL) / (100) ELSE 0 END), 2)
                                                      ELSE ROUND((LAP.PESO_LIQUIDO) / (15) * LAP.VALOR_UNITARIO, 2)
                                                 END AS VALOR_LIQUIDO,
                                                 ANF.ALIQUOTA_ICMS
                                            FROM ORVEX_PEC.LOTE_ABATE LA
                                            JOIN ORVEX_PEC.LOTE_ABATE_PRECO LAP ON LAP.ID_LOTE_ABATE = LA.ID_LOTE_ABATE
                                            JOIN ORVEX_PEC.ACERTO_LOTE AL ON AL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE
                                            JOIN ORVEX_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO AND A.CANCELADO = 0
                                            JOIN ORVEX_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
                                            JOIN ORVEX_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = A.ID_ACERTO
                                             AND ANF.ID_ACERTO_NOTA_FISCAL = (SELECT MIN(ANFP.ID_ACERTO_NOTA_FISCAL)
                                                                                FROM ORVEX_PEC.ACERTO_NOTA_FISCAL ANFP
                                                                               WHERE ANFP.ID_ACERTO = A.ID_ACERTO)
                                            JOIN ORVEX_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = LAP.ID_CLASSIFICACAO_PESAGEM
                                            LEFT JOIN ORVEX_PEC.TIPIFICACAO_GADO C ON C.ID_TIPIFICACAO_GADO = LAP.ID_TIPIFICACAO_GADO
                                            JOIN ORVEX_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO
                                            JOIN ORVEX_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL
                                            JOIN ORVEX_FIN.CEP CEP ON CEP.CEP = P.CEP
                                            JOIN ORVEX_FIN.CIDADE CID ON CID.CODIGO = CEP.CODIGO_CIDADE
                                            JOIN ORVEX_MAT.ESTADO EST ON EST.UF = CID.UF
                                            JOIN ORVEX_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA
                                             AND (NE.TIPO IS NULL OR NE.TIPO = '')
                                            JOIN ORVEX_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
                                            LEFT JOIN ORVEX_PEC.ASSESSOR_PECUARIO AP ON AP.ID_ENTIDADE = OC.ID_ENTIDADE_ACESSOR
                                            LEFT JOIN ORVEX_VEN.ENTIDADE ASSESSOR ON ASSESSOR.ID_ENTIDADE = AP.ID_ENTIDADE
                                            LEFT JOIN ORVEX_PEC.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = AP.ID_TIPO_COMISSAO
                                            JOIN ORVEX_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = OC.CODIGO_EMPRESA
                                           WHERE LAP.TIPO_PESO = CASE WHEN OC.PESO_MORTO = 1 THEN 'M' ELSE 'V' END
                                             AND OC.CODIGO_EMPRESA = CASE WHEN :CODIGO_EMPRESA = 0 THEN OC.CODIGO_EMPRESA ELSE :CODIGO_EMPRESA END
                                             AND LA.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
                                          ) L1
                                   ) L2
                            ) L3
                     ) V
                JOIN ORVEX_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = V.ID_ESPECIE_GADO
                JOIN ORVEX_PEC.GENERO GE ON GE.ID_GENERO = EG.ID_GENERO
                JOIN ORVEX_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = V.ID_ORDEM_COMPRA_GADO
               WHERE V.CODIGO_EMPRESA = CASE WHEN :CODIGO_EMPRESA = 0 THEN V.CODIGO_EMPRESA ELSE :CODIGO_EMPRESA END
                 AND V.DATA_ABATE BETWEEN :DATA_INICIAL AND :DATA_FINAL
              ) L
        GROUP BY L.CODIGO_EMPRESA, L.ID_GRUPO_ESPECIE, L.DESCRICAO_GENERO, L.ID_GENERO, L.SEXO, L.DESCRICAO_GRUPO_ESPECIE, L.DATA_ABATE, L.PRAZO_MEDIO
       UNION ALL
       SELECT 0,
              RM.VALOR_UNITARIO * RM.PESO_NOTA,
              COALESCE(RM.PRAZO_MEDIO, 0)
         FROM ORVEX_PEC.V_RELACAO_MATERIAPRIMA RM
        WHERE RM.CODIGO_EMPRESA = CASE WHEN :CODIGO_EMPRESA = 0 THEN RM.CODIGO_EMPRESA ELSE :CODIGO_EMPRESA END
          AND RM.DATA_RECEPCAO BETWEEN :DATA_INICIAL AND :DATA_FINAL + 0.99999 AND RM.TIPO_RECEPCAO IN ('R', 'C', 'M')
       ) U
 GROUP BY U.PRAZO_MEDIO
 ORDER BY U.PRAZO_MEDIO DESC
