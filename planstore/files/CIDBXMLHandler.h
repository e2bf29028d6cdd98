// Reads project XML for all classes alike, by their rows of the schema.
#pragma once

#include "basekit/SaxReader.h"
#include "planstore/model/impl/ModelObject.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The document is first read into objects that belong to no database, so a parse that fails has changed nothing.
// One handler reads one document.
class CIDBXMLHandler final : public XMLReadContentHandler {
public:
    // For a project file or the clipboard.
    CIDBXMLHandler();
    // For a part file, which has to fit the project of this root.
    explicit CIDBXMLHandler(const ModelObject& projectRoot);

    [[nodiscard]] bool parseFile(const std::wstring& path) { return m_reader.parseFile(path, *this); }
    [[nodiscard]] bool parseBytes(std::string_view document) { return m_reader.parseBytes(document, *this); }
    const std::vector<ParseErrorInfo>& getErrors() const { return m_reader.getErrors(); }

    // Whether the supposed part file is a whole copy of the project.
    bool repeatsProject() const { return m_repeatsProject; }

    // The ids of the document's configurations and stored objects.
    std::vector<DBUID> listedIds() const;

    // Moves what was read into the database, below its root. An object whose id is taken is left out with all that is
    // below it. Gives listedIds(), which include those left out.
    std::vector<DBUID> insertInto(CIDB& database);

private:
    bool startElement(const XMLElementRecord& element) override;
    bool endElement(const XMLElementRecord& element) override;
    bool startDocumentElement(const XMLElementRecord& element);
    bool startChild(const Member& container, const XMLElementRecord& element);
    bool fitsProject(const Member& container, const DBUID& id);
    bool fail(std::wstring text);

    SaxReader m_reader;
    sptr<ModelObject> m_root;
    const ModelObject* m_projectRoot = nullptr;
    std::vector<ModelObject*> m_openObjects;
    const Member* m_openValue = nullptr;
    unsigned m_skippedDepth = 0; // the open elements of one that is being skipped, itself included
    bool m_repeatsProject = false;
    std::vector<DBUID> m_objectIds; // below the root, in the order of the document
};
