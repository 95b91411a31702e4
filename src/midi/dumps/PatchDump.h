#pragma once

#include "midi/dumps/BulkDump.h"

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

// The messages of one patch as a file holds them, and whether they make the whole patch.
struct PatchPiece {
    std::vector<Sysex> messages;
    bool whole = false;
};

// One program of the instrument held as a bulk dump, with the user's comment: the item of a
// library and the editor's current sound. A concrete device's dump overrides the virtual hooks
// to name its parameters (name, category, referenced patches), to say how it is received and
// stored, and to translate dumps made for another model. The base class knows no parameter:
// its name and category are empty and it references no patches.
class PatchDump : public BulkDump {
public:
    using BulkDump::BulkDump;
    ~PatchDump() override = default;
    PatchDump(const PatchDump&) = default;
    PatchDump& operator=(const PatchDump&) = default;

    std::string dumpInfo() const override { return BulkDump::dumpInfo(); }

    // Makes the dump a new patch of the model; the base does nothing.
    virtual void initAs(const std::string& /*model*/) {}
    // The dump kind the device's createPatchDump and getEditBuffer take; -1 for none.
    virtual int type() const { return -1; }
    virtual int iconIndex() const { return 3; }
    // The text parameter that holds the patch name; none here.
    virtual MidiParam paramName() const { return {}; }
    // "(empty)" without messages; else the name parameter's first non-empty text.
    virtual std::string name() const;
    // The name, after the category text and ":" when the dump has a category.
    virtual std::string fullName() const;
    virtual MidiParam paramCategory(bool /*alternative*/) const { return {}; }
    // The device table of the category values: empty without a category parameter.
    virtual std::string categorySection(bool alternative) const;
    // A hash of the data areas only: equal data in equal order hashes equally, whatever the
    // headers and checksums.
    virtual uint64_t hash1() const;
    virtual uint64_t hash2() const { return static_cast<uint64_t>(type()); }
    // The parameter that holds the patch that part refers to; none here.
    virtual MidiParam paramPatch(int /*part*/) const { return {}; }
    virtual int partCount() const { return 0; }

    // Transfers through the device; each returns true on success. A failed receive leaves no
    // partial dump (see BulkDump::receiveFrom).
    virtual bool fromPatch(Patch patch, bool flag);
    virtual bool toPatch(Patch patch);
    virtual bool fromEditBuffer(bool flag);
    virtual bool toEditBuffer();

    // Translation of a dump made for another model (see translateDump).
    virtual bool needsTranslation(const std::string& fileModel,
                                  const std::string& deviceModel) const;
    virtual bool beforeTranslation(PatchDump& /*source*/, const std::string& /*fileModel*/,
                                   const std::string& /*deviceModel*/) {
        return false;
    }
    virtual bool needsCustomTranslation(const std::string& /*fileModel*/,
                                        const std::string& /*deviceModel*/) const {
        return false;
    }
    virtual bool customTranslation(PatchDump& /*source*/, const std::string& /*fileModel*/,
                                   const std::string& /*deviceModel*/) {
        return true;
    }
    virtual void afterTranslation(const std::string& /*fileModel*/,
                                  const std::string& /*deviceModel*/) {}

    // initAs of the device's model ("MIDI Device" without one).
    void init();
    std::string selfModel() const;
    // No messages, no comment.
    void reset();
    // The source's valid bulk messages (unless it is this dump) and its comment.
    void copyPatchDump(const PatchDump& source);

    // Library record: the bulk dump record and the comment with its white space simplified.
    // Reading translates the dump from the file's model to the device's; the result is the
    // translation's, false too for a cut-off record (which leaves no messages).
    bool fromArchive(Archive& archive, const std::string& fileModel);
    void toArchive(Archive& archive) const;

    // The patches of this kind in the bulk messages of a sound file, in file order: a file may
    // hold several back to back, and one cut short or missing messages is a piece that is not
    // whole. Messages that belong to no patch of the kind give no piece. The base knows no
    // layout: all the messages make one whole patch.
    virtual std::vector<PatchPiece> splitPatches(std::span<const Sysex> messages) const;
    // The messages make one whole patch when splitPatches finds them to be one piece, whole: a
    // receive and an import take a patch by the same rule.
    bool isWholeDump(std::span<const Sysex> messages) const override;

    // Makes this dump a new patch of the device model and carries the loaded data over; true
    // when nothing needed translating. False when the device makes no dump of this kind.
    bool translateDump(const std::string& fileModel, const std::string& deviceModel);
    // Copies the data of every source message into this dump's message of the same address;
    // true when at least one was found.
    bool automaticTranslation(const PatchDump& source, const std::string& fileModel,
                              const std::string& deviceModel);

    // Name and category; nothing happens on an empty dump or without the parameter.
    void setName(const std::string& name);
    int category(bool alternative) const;
    void setCategory(int value, bool alternative);
    std::string printCategory(bool alternative) const;
    void setCategoryText(const std::string& text, bool alternative);

    // The user-bank patches the parts refer to, and their renumbering.
    std::set<Patch> getUserPatches() const;
    void reindexPart(int part, const std::map<Patch, Patch>& map);
    void reindexPatches(const std::map<Patch, Patch>& map);

    std::string m_comment;
};
