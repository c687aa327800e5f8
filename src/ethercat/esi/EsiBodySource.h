#pragma once
// The parsed ESI file a decoded model keeps, so that a device's body and the
// modules are read only when asked for. Every copy of the model shares it:
// each body is then read once, by whichever copy (on whichever thread) asks
// first, and copied into the others.

#include "ethercat/esi/EsiModel.h"

#include <QString>
#include <QStringList>
#include <pugixml.hpp>

#include <memory>
#include <mutex>
#include <vector>

namespace qx::esi {

class Body_Source {
public:
    // devices: each device's element by list position; moduleLists: the
    // module lists in reading order, a null node for the first info-reference
    // file's modules (looked for below originPath).
    Body_Source(std::unique_ptr<pugi::xml_document> doc, std::vector<pugi::xml_node> devices,
                std::vector<pugi::xml_node> moduleLists, QString originPath, QStringList infoRefs);
    ~Body_Source();
    Body_Source(const Body_Source &) = delete;
    Body_Source &operator=(const Body_Source &) = delete;

    // Device i's body into body. alone: no other model shares this source, so
    // the body is read straight into it instead of being kept here as well.
    void Fill_Body(std::size_t i, TDevice_Body &body, bool alone) const;
    void Fill_Modules(std::vector<TModule> &modules, bool alone) const;

private:
    struct Shared_Body {
        std::once_flag once;
        TDevice_Body body;
    };

    void Read_Body(std::size_t i, TDevice_Body &body) const;
    void Read_Modules(std::vector<TModule> &modules) const;

    std::unique_ptr<const pugi::xml_document> m_doc;
    std::vector<pugi::xml_node> m_devices;
    std::vector<pugi::xml_node> m_moduleLists;
    QString m_originPath;
    QStringList m_infoRefs;
    std::unique_ptr<Shared_Body[]> m_shared;
    mutable std::once_flag m_modulesOnce;
    mutable std::vector<TModule> m_modules;
};

} // namespace qx::esi
