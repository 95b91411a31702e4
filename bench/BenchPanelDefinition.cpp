/*
 * Builds the text of a full set of sound panels by plain string concatenation, and reads the names
 * of the top sections back out of such a text. One Writer is handed from block function to block
 * function, and each appends whole elements, so the order of the calls is the order of the
 * document. Parts refer to each other by strings alone: panel and button elements by section name,
 * include by template name, enable by id. An address may stand in several sections, and its range
 * has to agree in each.
 */
#include "BenchPanelDefinition.h"

#include "core/text/Format.h"
#include "core/xml/XmlElement.h"

#include <array>

namespace {

// Writes the definition text element by element.
class Writer {
public:
    // Attributes go in as given, without escaping, so the caller passes finished XML:
    // "title=\"Keys\"" for a tab gives <tab title="Keys">.
    void open(const std::string& tag, const std::string& attributes = {}) {
        m_text += "<" + tag + Lead(attributes) + ">\n";
    }
    // No stack of open elements is kept: the tag must be that of the innermost open one, or the
    // text is no longer well-formed.
    void close(const std::string& tag) { m_text += "</" + tag + ">\n"; }
    void empty(const std::string& tag, const std::string& attributes = {}) {
        m_text += "<" + tag + Lead(attributes) + "/>\n";
    }
    // A control of a one-byte parameter.
    void item(const std::string& tag, const std::string& title, const std::string& address,
              const std::string& attributes = {}) {
        // The extra attributes must not repeat title or address, since XML forbids the same
        // attribute twice in one element.
        empty(tag, "title=\"" + title + "\" address=\"" + address + "\"" + Lead(attributes));
    }
    void col() { m_text += "<col/>\n"; }

    // Moves the text out instead of copying it, so this has to be the last call on a writer.
    std::string take() { return std::move(m_text); }

private:
    // Adds the space between tag and attributes only when there are attributes, so a bare
    // open("root") gives <root>.
    static std::string Lead(const std::string& attributes) {
        return attributes.empty() ? std::string() : " " + attributes;
    }
    std::string m_text;
};

// Six upper-case digits with leading zeros, the same form as the addresses written as literals:
// 0x501000 + 5 gives "501005".
std::string Hex(uint32_t address) {
    return qv::sprintf("%06X", address);
}

// The controller a parameter also answers to, as an attribute.
std::string Cc(int controller) {
    // Zero or less gives an empty string, which can be joined to other attributes without effect.
    return controller > 0 ? qv::sprintf("controller=\"%d\"", controller) : std::string();
}

void MasterEq(Writer& w) {
    w.open("section", "name=\"Sound:MasterEQ\" title=\"Master EQ\"");
    w.item("check", "EQ", "204012", "max=\"1\" use=\"1\"");
    w.col();
    // With the offset added before the division, raw 0 to 48 reads as -12 to +12 dB in half steps,
    // and raw 24 is 0 dB. The string ends without a space, so each use adds one before the
    // controller.
    const std::string gain = "max=\"48\" offset=\"-24\" divide=\"2\" metric=\" dB\"";
    w.item("knob", "Low Gain", "204000", gain + " " + Cc(90));
    w.item("combo", "Low Freq", "204001", "max=\"7\" items=\"MEQ_LOW_FREQ\"");
    w.col();
    w.item("knob", "Mid Gain", "204008", gain + " " + Cc(88));
    w.item("combo", "Mid Freq", "204009", "max=\"16\" items=\"MEQ_MID_FREQ\" " + Cc(89));
    w.item("combo", "Mid Q", "20400A", "max=\"3\" items=\"MEQ_MID_Q\"");
    w.col();
    w.item("knob", "High Gain", "204010", gain + " " + Cc(87));
    w.item("combo", "High Freq", "204011", "max=\"5\" items=\"MEQ_HIGH_FREQ\"");
    w.close("section");
}

void Select(Writer& w) {
    w.open("section", "name=\"Sound:Select\" title=\"Sound\" margins=\"5;3\"");
    // These two are written with empty() because item() always writes an address, and the patch
    // element has none.
    w.empty("string", "id=\"live_name\" title=\"Name\" address=\"460000\" chars=\"15\"");
    w.empty("patch", "id=\"live_select\" title=\"Select\" banks=\"SOUNDS_ALL\"");
    w.close("section");
}

void Common(Writer& w) {
    w.open("section", "name=\"Sound:Common\" title=\"Common\"");
    w.item("edit", "Bend Range", "460010", "max=\"12\" metric=\" st\"");
    w.item("edit", "Transpose", "460011", "max=\"24\" offset=\"-12\" metric=\" st\"");
    // Shares the address of Transpose and carries raw 12, which the offset of -12 turns into 0. A
    // change to that offset has to change this value too.
    w.item("button", "Reset", "460011", "max=\"24\" value=\"12\" flat=\"1\"");
    w.item("edit", "Zone Mode", "460012", "max=\"2\" items=\"ZONE_MODES\" radio=\"1\"");
    // The id is what the enable attribute of Split Point refers to, so the two must be renamed
    // together.
    w.item("check", "Split", "460013", "max=\"1\" id=\"split\"");
    w.item("edit", "Split Point", "460014",
           "max=\"127\" items=\"NOTES\" note=\"1\" piano=\"1\" enable=\"split\"");
    w.item("knob", "Volume", "46002B", "max=\"127\" " + Cc(85));
    w.col();
    // The switch is part of the section element, with its own address and a max of 1, so there is
    // no separate On item inside. Delay below is built the same way.
    w.open("section", "title=\"Reverb\" check=\"1\" address=\"460018\" max=\"1\"");
    w.item("combo", "Type", "460019", "max=\"5\" items=\"REVERB_TYPES\"");
    w.item("knob", "Pre-delay", "46001A", "max=\"100\" metric=\" ms\"");
    w.item("knob", "Tone", "46001B", "max=\"127\" offset=\"-64\"");
    w.item("knob", "Time", "460024",
           "max=\"127\" offset=\"1\" divide=\"10\" metric=\" s\" " + Cc(115));
    w.item("knob", "Level", "460025", "max=\"127\" " + Cc(116));
    w.close("section");
    w.col();
    w.open("section", "title=\"Delay\" check=\"1\" address=\"46001C\" max=\"1\"");
    w.item("combo", "Type", "46001D", "max=\"3\" items=\"DELAY_TYPES\"");
    // A tempo of up to 300 (hex 12C) needs three nibbles. They take 46001E to 460020, which is why
    // Sync starts at 460021.
    w.item("edit", "Tempo", "46001E",
           "min=\"30\" max=\"300\" metric=\" BPM\" tempo=\"1\" size=\"3\" nibbles=\"1\"");
    w.item("combo", "Sync", "460021", "max=\"5\" items=\"DELAY_SYNC\"");
    w.item("knob", "Level", "460026", "max=\"127\" " + Cc(92));
    w.item("knob", "Feedback", "460027", "max=\"127\" " + Cc(80));
    w.item("knob", "Tone", "460028", "max=\"127\" offset=\"-64\" " + Cc(117));
    w.close("section");
    w.col();
    // Both panels are named here and written later by Zones(), so the names must match. As they
    // are also sections directly under the root, TopSectionNames lists them on their own as well.
    w.empty("panel", "section=\"Sound:Zones\" ghost=\"1\"");
    w.empty("panel", "section=\"Sound:ZonesAdv\" tab=\"1\" initially_hidden=\"1\"");
    w.close("section");
}

// One zone's basic row, the zone the repeat's index.
void ZoneRow(Writer& w, bool advanced) {
    // The xx stays in the text as it is; nothing in this file replaces it with a zone number.
    w.item("check", "On", "4Axx00", "max=\"1\"");
    w.item("edit", "Channel", "4Axx01", "max=\"15\" offset=\"1\"");
    w.item("patch", "Program", "4Axx08", "banks=\"ZONE_BANKS\"");
    w.item("knob", "Volume", "4Axx05", "max=\"127\"");
    // The basic row ends after four items. The advanced one repeats those four at the same
    // addresses and adds Pan.
    if (!advanced)
        return;
    w.item("knob", "Pan", "4Axx06", "max=\"127\" offset=\"-64\"");
}

void Zones(Writer& w) {
    w.open("section", "name=\"Sound:Zones\" title=\"Zones\" margins=\"0\"");
    // The row is written once and the count stands for the four zones, so a new item in ZoneRow
    // reaches all of them.
    w.open("repeat", "count=\"4\"");
    w.open("section", "title=\"Zone xx\" horizontal=\"1\"");
    ZoneRow(w, false);
    w.close("section");
    w.close("repeat");
    w.close("section");

    // This panel has no repeat element: the four is given as tab_count on the section itself, and
    // the inner section carries the xx title.
    w.open("section", "name=\"Sound:ZonesAdv\" title=\"Zones\" tab=\"1\" tab_count=\"4\"");
    w.open("section", "title=\"Zone xx\"");
    w.open("tab", "title=\"Keys\"");
    // A range has two addresses, low and high, where item() can write only one.
    w.empty("range", "title=\"Keys\" low=\"4Axx02\" high=\"4Axx03\" max=\"127\" items=\"NOTES\" "
                     "note=\"1\" piano=\"1\" no_reverse=\"1\"");
    // Raw 24 is no transposition; 0 and 48 are two octaves down and up.
    w.item("edit", "Transpose", "4Axx04", "max=\"48\" offset=\"-24\" metric=\" st\"");
    w.close("tab");
    w.open("tab", "title=\"MIDI\"");
    ZoneRow(w, true);
    w.item("check", "Send PC", "4Axx07", "max=\"1\"");
    w.item("combo", "Velocity", "4Axx0B", "max=\"2\" items=\"VELOCITY_CURVES\"");
    w.close("tab");
    w.open("tab", "title=\"Control\"");
    w.item("check", "Sustain", "4Axx0C", "max=\"1\"");
    w.item("check", "Expression", "4Axx0D", "max=\"1\"");
    w.item("check", "Wheels", "4Axx0E", "max=\"1\"");
    w.close("tab");
    w.close("section");
    w.close("section");
}

// The voice and mix block shared by the three sections; the section is the iterator's index.
void VoiceTemplate(Writer& w) {
    // The template's addresses keep xx where the including section's iter belongs: 0 for Piano, 1
    // for E.Piano and 2 for Sub. Volume at 50xx08 is thus 500008, 500108 and 500208, the addresses
    // that Controls() computes for itself.
    w.open("template", "name=\"Voice\"");
    w.item("check", "On", "50xx07", "max=\"1\" use=\"1\"");
    w.item("knob", "Volume", "50xx08", "max=\"127\"");
    w.item("knob", "Pan", "50xx09", "max=\"127\" offset=\"-64\"");
    w.col();
    w.item("knob", "Tone", "50xx0A", "max=\"127\" offset=\"-64\"");
    w.item("knob", "Dynamics", "50xx0B", "max=\"127\" offset=\"-64\"");
    w.item("edit", "Octave", "50xx0C", "max=\"6\" offset=\"-3\"");
    w.col();
    w.item("combo", "Keyboard", "50xx0D", "max=\"2\" items=\"KEYBOARD_SIDES\"");
    w.item("check", "Sustain", "50xx0E", "max=\"1\"");
    w.item("combo", "Velocity", "50xx0F", "max=\"2\" items=\"VELOCITY_CURVES\"");
    w.col();
    w.item("knob", "Delay Send", "50xx16", "max=\"127\"");
    w.item("knob", "Reverb Send", "50xx17", "max=\"127\"");
    w.close("template");
}

void Piano(Writer& w) {
    w.open("section", "name=\"Sound:Piano\" title=\"Piano\" iter=\"0\"");
    w.empty("combo", "id=\"piano_select\" title=\"Voice\" items=\"PIANO_VOICES\"");
    w.empty("include", "template=\"Voice\"");
    // Refers by name to the detail section written just below.
    w.empty("button", "title=\"Resonance...\" section=\"Sound:PianoRes\"");
    w.close("section");

    w.open("section", "name=\"Sound:PianoRes\" title=\"Resonance\"");
    // The position in this list is the address offset, from String at 501000 to Soft at 501007. A
    // title inserted in the middle would move all later ones to other parameters.
    const std::array<const char*, 8> titles = {"String", "Damper", "Damper Noise", "Key-off",
                                               "Hammer", "Width",  "Lid",          "Soft"};
    for (int i = 0; i < int(titles.size()); ++i) {
        const std::string address = Hex(0x501000 + uint32_t(i));
        // Index 6 is Lid, a choice among four positions rather than a 0 to 127 value. The test
        // goes by index, so it must follow Lid if the list changes.
        if (i == 6)
            w.item("combo", titles[size_t(i)], address, "max=\"3\" items=\"LID_POSITIONS\"");
        else
            w.item("knob", titles[size_t(i)], address, "max=\"127\"");
        // Breaks after indexes 2 and 5, giving columns of three, three and two, with no empty
        // column at the end.
        if (i % 3 == 2)
            w.col();
    }
    w.close("section");
}

void EPiano(Writer& w) {
    w.open("section", "name=\"Sound:EPiano\" title=\"E.Piano\" iter=\"1\"");
    w.empty("combo", "id=\"epiano_select\" title=\"Voice\" items=\"EPIANO_VOICES\"");
    w.empty("include", "template=\"Voice\"");
    w.col();
    w.open("section", "title=\"Amp\" check=\"1\" address=\"501100\" max=\"1\"");
    w.item("combo", "Type", "501101", "max=\"3\" items=\"AMP_TYPES\"");
    w.item("knob", "Bass", "501102", "max=\"127\" offset=\"-64\"");
    w.item("knob", "Middle", "501103", "max=\"127\" offset=\"-64\"");
    w.item("knob", "Treble", "501104", "max=\"127\" offset=\"-64\"");
    w.item("knob", "Pickup", "501105", "max=\"127\"");
    w.item("knob", "Bell", "501106", "max=\"127\"");
    w.item("knob", "Drive", "501110", "max=\"127\" " + Cc(21));
    w.item("knob", "Level", "501111", "max=\"127\" " + Cc(22));
    w.close("section");
    for (int fx = 0; fx < 2; ++fx) {
        // Each effect takes four addresses in a row: switch, type, rate and depth. The first has
        // 501108 to 50110B and the second 50110C to 50110F, ending just before Drive at 501110.
        const uint32_t base = 0x501108 + uint32_t(fx) * 4;
        w.col();
        w.open("section", qv::sprintf("title=\"FX %d\" check=\"1\" address=\"%s\" max=\"1\"",
                                      fx + 1, Hex(base).c_str()));
        // The two effects have lists of different length, so max has to change along with items:
        // three types for the first, four for the second.
        w.item("combo", "Type", Hex(base + 1),
               fx == 0 ? "max=\"2\" items=\"FX1_TYPES\"" : "max=\"3\" items=\"FX2_TYPES\"");
        w.item("knob", "Rate", Hex(base + 2),
               "max=\"127\" offset=\"1\" divide=\"10\" metric=\" Hz\"");
        w.item("knob", "Depth", Hex(base + 3), "max=\"127\"");
        w.close("section");
    }
    w.close("section");
}

void Sub(Writer& w) {
    // Ties a control to the voice combo with the id "sub_select" and to the prefix "Organ". It is
    // added to each organ control and to the Percussion and Rotary sections; the filter, the
    // envelope and the shared voice block go without it.
    const std::string organ = "enable=\"sub_select\" enable_prefixes=\"Organ\"";
    w.open("section", "name=\"Sound:Sub\" title=\"Sub\" iter=\"2\"");
    w.empty("combo", "id=\"sub_select\" title=\"Voice\" items=\"SUB_VOICES\"");
    w.empty("include", "template=\"Voice\"");
    w.col();
    w.open("section", "title=\"Organ\" horizontal=\"1\"");
    const std::array<const char*, 9> feet = {"16'", "5 1/3'", "8'",     "4'", "2 2/3'",
                                             "2'",  "1 3/5'", "1 1/3'", "1'"};
    // The nine drawbars fill 501200 to 501208 in list order, right before the percussion switch at
    // 501209.
    for (int i = 0; i < int(feet.size()); ++i)
        w.item("drawbar", feet[size_t(i)], Hex(0x501200 + uint32_t(i)),
               "max=\"8\" drawbar_values=\"0;1;2;3;4;5;6;7;8\" " + organ);
    w.close("section");
    w.open("section", "title=\"Percussion\" check=\"1\" address=\"501209\" max=\"1\" " + organ);
    w.item("combo", "Harmonic", "50120A", "max=\"1\" items=\"PERC_HARMONIC\" " + organ);
    w.item("combo", "Decay", "50120B", "max=\"1\" items=\"SLOW_FAST\" " + organ);
    w.close("section");
    w.item("combo", "Vibrato", "50120C", "max=\"6\" items=\"VIBRATO_TYPES\" " + organ);
    w.open("section", "title=\"Rotary\" check=\"1\" address=\"50120D\" max=\"1\" " + organ);
    w.item("combo", "Speed", "50120E", "max=\"1\" items=\"SLOW_FAST\" " + organ);
    w.close("section");
    w.item("knob", "Key Click", "50120F", "max=\"127\" " + organ);
    w.col();
    w.open("section", "title=\"Filter\"");
    w.item("knob", "Cutoff", "501214", "max=\"127\" " + Cc(68));
    w.item("knob", "Resonance", "501215", "max=\"127\" " + Cc(114));
    w.close("section");
    // Five nodes separated by bars, each of four fields separated by semicolons: name, letter and
    // two value fields. Fields with an address are tied to a parameter (501216 to 501219), while
    // those with adjust=0 carry only a default. The literal pieces are joined without anything
    // between them, so a space at a line break has to stay inside the quotes.
    w.empty("eg", "title=\"Envelope\" nodes=\";;adjust=0 default=0;adjust=0 default=0|attack;A;"
                  "address=501218;adjust=0 default=127|decay;D;address=501216;address=501217|"
                  "hold;S;adjust=0 default=64;watch=-1|release;R;address=501219;adjust=0 "
                  "default=0\"");
    w.close("section");
}

// The performance strip: the controls a player reaches for, from every block.
void Controls(Writer& w) {
    // These are second controls for parameters that other sections already show, so addresses and
    // ranges must be kept equal to those in Common(), MasterEq() and the voice template. No ids
    // are set here, and Split Point has no enable condition.
    w.open("section", "name=\"Sound:Controls\" title=\"Controls\" colwidth=\"70\"");
    w.item("knob", "Volume", "46002B", "max=\"127\"");
    w.item("edit", "Transpose", "460011", "max=\"24\" offset=\"-12\"");
    w.item("edit", "Zone Mode", "460012", "max=\"2\" items=\"ZONE_MODES\" radio=\"1\"");
    w.item("check", "Split", "460013", "max=\"1\"");
    w.item("edit", "Split Point", "460014", "max=\"127\" items=\"NOTES\" note=\"1\" piano=\"1\"");
    w.col();
    w.item("knob", "Reverb", "460025", "max=\"127\"");
    w.item("knob", "Delay", "460026", "max=\"127\"");
    w.item("knob", "Low", "204000", "max=\"48\" offset=\"-24\" divide=\"2\"");
    w.item("knob", "Mid", "204008", "max=\"48\" offset=\"-24\" divide=\"2\"");
    w.item("knob", "High", "204010", "max=\"48\" offset=\"-24\" divide=\"2\"");
    const std::array<const char*, 3> sections = {"Piano", "E.Piano", "Sub"};
    for (int s = 0; s < int(sections.size()); ++s) {
        // Puts the section index where the template has xx: s = 1 gives 500100, so its volume is
        // 500108.
        const uint32_t base = 0x500000 + uint32_t(s) * 0x100;
        w.col();
        w.empty("header", qv::sprintf("title=\"%s\"", sections[size_t(s)]));
        w.item("check", "On", Hex(base + 0x07), "max=\"1\"");
        w.item("knob", "Volume", Hex(base + 0x08), "max=\"127\"");
        w.item("knob", "Delay", Hex(base + 0x16), "max=\"127\"");
        w.item("knob", "Reverb", Hex(base + 0x17), "max=\"127\"");
    }
    w.close("section");
}

void System(Writer& w) {
    w.open("section", "name=\"System:Settings\" title=\"Settings\"");
    // Two nibbles hold the 0 to 200 (hex C8) at 200000 and 200001, so Transpose follows at 200002.
    // With the offset added first, the range is 430.0 to 450.0 Hz, and raw 100 is 440.0 Hz.
    w.item("edit", "Tune", "200000",
           "size=\"2\" nibbles=\"1\" max=\"200\" offset=\"4300\" divide=\"10\" metric=\" Hz\"");
    w.item("edit", "Transpose", "200002", "max=\"24\" offset=\"-12\" metric=\" st\"");
    w.item("combo", "Touch", "200003", "max=\"3\" items=\"TOUCH_CURVES\" id=\"touch\"");
    // Depends on the Touch combo through its id and on the value 3, the last of its four choices.
    w.item("edit", "Velocity", "200004",
           "min=\"1\" max=\"127\" enable=\"touch\" enable_values=\"3\"");
    w.item("check", "Local", "200005", "max=\"1\"");
    w.col();
    w.item("combo", "Sustain", "200006", "max=\"1\" items=\"PEDAL_POLARITY\"");
    w.item("combo", "Expression", "200007", "max=\"1\" items=\"PEDAL_POLARITY\"");
    w.item("edit", "Channel", "20000B", "max=\"15\" offset=\"1\"");
    w.col();
    w.item("check", "Send Controllers", "20000C", "max=\"1\"");
    w.item("check", "Send Parameters", "200012", "max=\"1\"");
    w.item("check", "Send Programs", "200013", "max=\"1\"");
    w.item("combo", "Power Off", "200014", "max=\"3\" items=\"AUTO_POWER_OFF\"");
    w.empty("sep");
    w.empty("file", "title=\"Sound Files\"");
    w.close("section");
}

} // namespace

std::string KvSoundPanelDefinition() {
    Writer w;
    // XML allows a single outermost element, so all sections are wrapped in one root.
    w.open("root");
    // Written ahead of the sections that include it.
    VoiceTemplate(w);
    MasterEq(w);
    Select(w);
    Common(w);
    Zones(w);
    Piano(w);
    EPiano(w);
    Sub(w);
    Controls(w);
    System(w);
    w.close("root");
    return w.take();
}

std::vector<std::string> TopSectionNames(const std::string& definition) {
    std::vector<std::string> names;
    const XmlElement root(definition);
    // Looks only at direct children of the root, so inner sections such as Reverb are left out,
    // and the Voice template is passed over by its tag. The text built above gives eleven names.
    for (const auto& child : root.m_children)
        if (child->m_tag == "section")
            names.push_back(child->attribute("name"));
    return names;
}
