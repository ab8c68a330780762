#pragma once

#include <QString>

// The LIKE pattern of the global search dialog's typed word: trimmed,
// ASCII letters upper-cased, with "%" where the chosen mode lets anything
// stand ("Conteúdo": both sides, "Iniciado por": after, "Finalizado por":
// before).
class WordSearchPattern
{
public:
    enum class Mode
    {
        Content,
        StartsWith,
        EndsWith
    };

    static QString of(const QString& word, Mode mode);
};
