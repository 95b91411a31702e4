#pragma once

#include "core/app/Liveness.h"
#include "core/app/Signal.h"
#include "midi/messages/MidiClient.h"
#include "midi/messages/MidiMessage.h"
#include "midi/messages/Sysex.h"
#include "midi/ports/IMidiPortDevice.h"
#include "midi/ports/MidiInPort.h"
#include "midi/ports/MidiOutPort.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class BankPatchGroup;
class BulkDump;
class DeviceBank;
class DeviceTable;
class IniFile;
class Iter;
class Library;
class LibraryFactory;
class PatchDump;
class SysexSignal;
class XmlDocument;

// A receive filter: asked on the MIDI thread for every short message below 0xF8; false drops
// the message. Must not block.
class IMidiProcessor {
public:
    virtual ~IMidiProcessor() = default;
    virtual bool processMessage(MidiInPort& port, MidiMessage message) = 0;
};

// The abstract instrument: its six MIDI ports, its settings, its definitions, the request and
// reply matcher, the per-channel patch tracking of both directions and the connection state
// with its signal. Lives on the main thread; the receive entry points run on the MIDI thread,
// and the send hooks on whichever thread sends. No operation shows a message except
// `verifyConnection`; failures give false, -1 or an empty text.
class MidiDevice : public IMidiPortDevice {
public:
    MidiDevice(std::string manufacturer, std::string model, int sysexDelay);
    ~MidiDevice() override;
    MidiDevice(const MidiDevice&) = delete;
    MidiDevice& operator=(const MidiDevice&) = delete;

    // Emitted on the main thread with (connected, first connection of the process).
    qv::signal<bool, bool> connectionChanged;
    // Emitted on the main thread when a run's claim ends (releaseRun): what a window put off
    // while the run held the device, its own reads of the instrument, may go ahead.
    qv::signal<> runReleased;

    MidiInPort MidiIn;
    MidiOutPort MidiOut;
    MidiInPort MidiIn2;
    MidiOutPort MidiOut2;
    MidiInPort AuxIn;
    MidiOutPort AuxOut;

    std::atomic<int8_t> m_deviceId{0};
    bool m_noModel = false;
    std::atomic<int8_t> m_rcvChannel{0};
    std::atomic<int32_t> m_receiveType{0};
    std::atomic<int32_t> m_auxMode{0};
    int32_t m_defaultSysexDelay = 0;
    std::atomic<int32_t> m_sysexDelay{0};
    int32_t m_replyTimeout = 500;
    int32_t m_bulkTimeout = 5000;
    // The pause that lets freshly opened ports settle before the identity probe asks.
    int32_t m_settleTime = 300;
    std::string m_manufacturer;
    std::string m_model;
    std::string m_connectedModel;
    std::string m_deviceFolder;

    // The model as texts name it: m_model, or "MIDI Device" for a device without one.
    std::string modelName() const { return m_model.empty() ? "MIDI Device" : m_model; }

    // The firmware text of the connected instrument, written on the MIDI thread by each
    // recognised identity reply and read on the main thread.
    std::string firmware() const;
    void setFirmware(std::string text);

    // Definitions.
    void addIni(std::string_view text);
    void addXml(std::string_view text);
    XmlDocument& xml();

    // Banks, value tables and the user's own files in the device folder.
    virtual bool isUserBank(uint16_t /*bank*/) const { return false; }
    virtual bool isPresetBank(uint16_t /*bank*/) const { return false; }
    virtual bool isNameIgnored(const std::string& /*name*/) const { return false; }
    // "%s/%04X.ini" in the device folder; empty when the device has no folder.
    virtual std::string getUserBankFile(uint16_t bank) const;
    // The bank registered under that number; a new one of that name and total when there is
    // none (an existing bank is returned unchanged).
    DeviceBank* createBank(const std::string& name, uint16_t bank, int total);
    void deleteBank(uint16_t bank);
    // The registered bank, or null.
    DeviceBank* getBank(uint16_t bank) const;
    // The table kept under that name, or null; createTable makes it on first use.
    DeviceTable* getTable(std::string_view name) const;
    DeviceTable* createTable(const std::string& name);
    // Registers (deletes) every bank that the bank-set section of the definitions names.
    void loadBankSet(std::string_view section);
    void deleteBankSet(std::string_view section);
    // The device definitions: every INI text added so far.
    IniFile& ini();
    const IniFile& ini() const;
    // The name of the table's first entry with that value; empty when none.
    std::string printData(int value, const std::string& table);
    // The value of the table's first entry with that name; -1 when none.
    int getPrintedData(std::string_view text, const std::string& table);
    // "%s/%s.ini" in the device folder with the file-safe table name; empty without a folder.
    std::string getUserTableFile(std::string_view table) const;
    // "%s/macro.dat" in the device folder; empty without a folder.
    std::string getMacroFile() const;
    // The styles of PrintProgram: 0 "%03d" of n, 1 of n + 1, 2 "%02d" of n + 1, 3 letter and
    // two digits per 16, 4 as 1 and 3, 5 letter and two digits per 8 by 8, 6 as 1 and 5.
    enum class ProgramNumberType : int {
        ZeroBased = 0,
        OneBased = 1,
        TwoDigits = 2,
        Letter16 = 3,
        OneBasedLetter16 = 4,
        Letter8x8 = 5,
        OneBasedLetter8x8 = 6,
    };
    // The 0-based program number n as text in the style; other styles give n in decimal.
    static std::string PrintProgram(int n, ProgramNumberType type);

    // Patch and bank texts for lists, menus and exports; an empty text for no patch.
    virtual std::string printPatch(Patch patch) const;
    virtual std::string printBank(uint16_t bank) const;
    virtual std::string printProgram(Patch patch) const;
    virtual std::string printPatchNumber(Patch patch) const;
    virtual std::string printBankNumber(uint16_t bank) const;
    virtual std::string printProgramNumber(Patch patch) const;

    // Settings at the top level of the settings file: the sysex delay, the device number, the
    // aux receive type (only with `hasRec8`) and the six port names. Neither opens a port; with
    // no application core nothing is read or written.
    void fromRegistry();
    void toRegistry() const;
    // Instrument definition files give a device without a model its banks: loadIns takes the
    // named instrument of the file (the only one, or the user's choice among several, when
    // instrument is empty; the choice is left in instrument) as the bank set "VOICES" and its
    // program name lists, and makes its trimmed name the model. A device with a model, no
    // instrument or a cancelled choice change nothing. loadInsFile then remembers the path and
    // instrument in the settings section "MidiDevice"; a file that cannot be read, or is empty,
    // changes nothing. Without arguments it asks for the file first.
    void loadIns(const IniFile& ins, std::string& instrument);
    void loadInsFile(const std::string& path, std::string instrument);
    void loadInsFile();
    void loadInsString(std::string_view text, std::string& instrument);

    // Ports and connection (main thread).
    // Rebuilds the port lists and (re)opens the named ports: the inputs are closed first and
    // opened last, so that no receive thread uses an output while it opens.
    void openPorts();
    // Closes every port, the inputs first.
    void closePorts();
    void setPorts(const std::string& in, const std::string& out);
    bool hasPorts() const;
    std::string printAuxType() const;
    // Disconnects, opens the ports and, when both main ports are open, posts the identity
    // probe; the device stays disconnected when nothing answers, without a message.
    void deviceConnect();
    void connectModel(const std::string& model);
    void deviceDisconnect();
    // Asks the instrument for its identity (twice, one second apart); on a missing or other
    // model the device is disconnected and a warning shown; returns whether it passed.
    bool verifyConnection();
    std::string connectionStatus() const;
    bool isGMBank(uint16_t bank) const { return bank == 0 || bank == 0x7F00; }
    void addMidiProcessor(IMidiProcessor* filter);
    void removeMidiProcessor(IMidiProcessor* filter);

    // Send path and parameter access.
    bool paramChange(const MidiParam& param, int value, SendMethod method = SendMethod::Normal);
    bool paramRequest(const MidiParam& param);
    bool bulkRequest(uint32_t address);
    bool syncBulkRequest(BulkDump& dump, uint32_t address, bool append);
    std::string syncIdRequest(MidiOutPort* out = nullptr, std::string* portName = nullptr);
    int syncParamRequest(const MidiParam& param);
    int syncParamsRequest(std::span<const MidiParam> params);
    void setStringParam(uint32_t address, int length, const std::string& text);
    std::string getStringParam(uint32_t address, int length);
    void setParamBit(const MidiParam& param, int bit, bool on);

    // Dumps: where the instrument keeps a patch and its edit buffer (0xFFFFFFFF: nowhere), and
    // the dump of a kind (null for a kind the device does not have).
    virtual uint32_t getPatchAddress(Patch /*patch*/) const { return 0xFFFFFFFF; }
    virtual uint32_t getEditBuffer(int /*kind*/) const { return 0xFFFFFFFF; }
    // The address of element index of the indexed block at base (the address base of a panel
    // dialog); 0xFFFFFFFF for a device without indexed blocks.
    virtual uint32_t getIndexedAddress(uint32_t /*base*/, int /*index*/) const {
        return 0xFFFFFFFF;
    }
    virtual std::unique_ptr<PatchDump> createPatchDump(int /*kind*/);
    // The dump kind of a bank's patches; -1 for none.
    virtual int bankType(uint16_t /*bank*/) const { return -1; }
    // Library kinds, through the installed factory (see LibraryFactory): a new tree for the
    // document kind, or null (always null without a factory); a new group for the bank, or null
    // for the library's plain bank group. The caller owns what it gets.
    virtual Library* createLibrary(int kind);
    virtual BankPatchGroup* createBankPatchGroup(uint16_t bank);
    void setLibraryFactory(std::shared_ptr<LibraryFactory> factory);
    // Re-addresses the dump to the address (setBulkAddress) and sends it; false for the address
    // 0xFFFFFFFF, a refused dump, or at the first failed send (the rest is not sent).
    bool bulkTransmit(BulkDump& dump, uint32_t address);
    // Sends the dump's valid bulk messages on MidiOut in order; false at the first failed send.
    bool bulkTransmit(const BulkDump& dump);
    // Receives the dump stored at the address, replaces its messages by those of the same
    // address in altered, and sends it back there; false when the receive or a send fails.
    bool bulkTransmitAltered(std::span<const Sysex> altered, uint32_t address);
    bool bulkTransmitAltered(BulkDump& dump, std::span<const Sysex> altered, uint32_t address);
    // Sends the sound file, or the hex text, re-addressed to the target; a missing or cut-off
    // file, the target 0xFFFFFFFF or a refused dump sends nothing. Nothing is reported.
    void transmitFile(const std::string& path, uint32_t target);
    void transmitString(std::string_view text, uint32_t target);

    // Receive path: the MIDI thread's entry points.
    void drvReceive(MidiInPort& port, MidiMessage message) override;
    void drvReceive(MidiInPort& port, std::span<const uint8_t> sysex) override;
    // Posting entry points, any thread.
    void asyncReceive(MidiInPort& port, MidiMessage message);
    void asyncReceive(MidiInPort& port, std::span<const uint8_t> sysex);
    void asyncReceive(MidiInPort& port, Patch patch, int channel);
    void drvReceive(MidiInPort& port, Patch& patch, int& channel);

    // Hooks (MidiClient): the base behaviour hands each item to the program's MIDI hub.
    bool canSend(MidiOutPort& port, MidiMessage& message, SendMethod method) override;
    bool canSend(MidiOutPort& port, Sysex& message, SendMethod method) override;
    bool canSend(MidiOutPort& port, Patch& patch, int& channel, SendMethod method) override;
    void onSend(MidiOutPort& port, MidiMessage message) override;
    void onSend(MidiOutPort& port, const Sysex& message) override;
    void onSend(MidiOutPort& port, Patch patch, int& channel) override;
    void onReceive(MidiInPort& port, MidiMessage message) override;
    void onReceive(MidiInPort& port, const Sysex& message) override;
    void onReceive(MidiInPort& port, Patch patch, int& channel) override;

    // Modes: an instrument that must be switched to a mode before the patches of a bank or a
    // dump kind can be addressed answers the mode each needs. The base has none: the current
    // mode cannot be read (-1), no bank or kind needs one (-1), switching does nothing. The
    // transfers call them on their worker thread.
    virtual int getMode() const { return -1; }
    virtual void setMode(int /*mode*/) {}
    virtual int getBankMode(uint16_t /*bank*/) const { return -1; }
    virtual int getDumpTypeMode(int /*kind*/) const { return -1; }
    // The mode's display name; empty here.
    virtual std::string printMode(int /*mode*/) const { return {}; }
    // Selects the sound of a kind whose patches have no number (channel -1: the receive
    // channel); the base does nothing.
    virtual void patchChangeByType(int /*kind*/, int /*channel*/) {}
    // Records the name of the patch's program ((patch >> 8) & 0xFFFF the bank, patch & 0xFF the
    // program) in that device bank and rewrites the bank's user name file at once; nothing for
    // a bank the device does not have or a program beyond it. Main thread: the bank names are
    // read there, so the transfers hand the names over instead of writing from their workers.
    void storePatchName(Patch patch, const std::string& name);

    // The instrument serves one transfer run at a time: the request and reply matching would
    // mix the replies of two. claimRun takes the device for a run (what names it, for the
    // warning); while another run holds it, it shows a warning saying so and gives false.
    // releaseRun ends the claim (runReleased is emitted when there was one). A reconnection
    // (deviceConnect) is refused the same way while a run holds the device. Main thread.
    bool claimRun(const std::string& what);
    void releaseRun();
    bool isRunActive() const { return m_runActive; }

    // Virtual operations of the instrument, with the base behaviour.
    virtual bool validModel(const std::string& model) const { return !model.empty(); }
    virtual bool setBulkAddress(BulkDump&, uint32_t) { return true; }
    virtual bool hasDeviceId() const { return false; }
    virtual std::optional<MidiParam> deviceIdTestParam() const { return std::nullopt; }
    virtual bool hasSecondaryPorts() const { return false; }
    virtual bool hasKeyboard() const { return true; }
    virtual bool isToneGenerator() const { return true; }
    virtual bool hasRec8() const { return false; }
    virtual void setSecondaryPorts() {}
    virtual void setLocalControl(int channel, bool on);
    virtual void storeAllPatches() {}
    virtual void storePatch(Patch) {}
    virtual void storeGlobal() {}
    // Solo or mute of one part of the instrument, named by the panel item's text and the
    // panel's iterator; an instrument without parts ignores them (the base does).
    virtual void soloPart(const std::string& /*what*/, const Iter& /*iter*/, bool /*on*/) {}
    virtual void mutePart(const std::string& /*what*/, const Iter& /*iter*/, bool /*on*/) {}
    // Sleeps the sysex delay; the output port calls it after each system-exclusive send.
    void waitSysex(const Buffer& sent) override;
    int rcvChannel() const override { return m_rcvChannel; }
    int deviceId() const override { return m_deviceId; }
    virtual void onDeviceConnect(bool first) { (void)first; }
    virtual void onDeviceDisconnect() {}
    virtual void setRcvChannel(int channel) { m_rcvChannel = static_cast<int8_t>(channel); }
    // The model named by an identity reply; empty for a reply of another instrument. MIDI thread.
    virtual std::string checkId(std::span<const uint8_t> reply) const;
    virtual std::string checkVersion(std::span<const uint8_t> reply) const;
    virtual std::string syncReadVersion() { return {}; }
    virtual bool acceptBulkFromPort(const Sysex&, MidiInPort&) const { return true; }

    SysexSignal& sysexSignal();

protected:
    // Runs fn on the main thread later, unless the device has died by then. Any thread.
    void postToMain(std::function<void()> fn);

private:
    struct impl;
    friend class SysexSignal;

    void identityProbe();
    // Closes the input ports; once it returns no receive thread uses the outputs.
    void closeInputs();
    bool foldPatch(MidiOutPort& port, MidiMessage message);
    void auxThru(MidiMessage message);
    void sysexHandOff(MidiInPort& port, const Buffer& bytes);

    mutable std::mutex m_firmwareMutex;
    std::string m_firmware;
    std::atomic<bool> m_auxThruOpen{false}; // AuxIn is open under another name than MidiIn
    std::atomic<bool> m_runActive{false};
    qv::liveness m_alive;
    std::unique_ptr<impl> m_impl;
    std::shared_ptr<LibraryFactory> m_libraryFactory;
};
