#pragma once

#include "platform/report/PdfWriter_p.h"

#include <QHash>
#include <string>
#include <vector>

namespace report {

class Document;

namespace pdf {

// The images of a document as image objects of the PDF, each written once however many
// pages show it, when it is first drawn.
class ImageObjects
{
public:
    // `document` and `writer` are not owned and must outlive the objects.
    ImageObjects(const Document& document, Writer& writer) : m_document(document), m_writer(writer)
    {
    }

    // The resource name of the document's image `ref`, written if it was not; empty for an
    // image that has no pixels.
    std::string use(quint32 ref);
    Writer::NamedObjects names() const;

private:
    int write(quint32 ref);
    static std::string name(int index);

    const Document& m_document;
    Writer& m_writer;
    QHash<quint32, int> m_indexes; // document image → index into m_objects, -1 for none
    std::vector<int> m_objects;
};

} // namespace pdf
} // namespace report
