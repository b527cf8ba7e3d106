#include "lumicast/language/function_table.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "functions_general.h"
#include "functions_system.h"
#include "lumicast/model/string_table.h"

namespace lumicast::language {
namespace {

// The order is the product's: function indexes, the assistant's list and the
// string ids of signatures and descriptions all follow it.
constexpr FunctionEntry kTable[] = {
    {"LIN", str::kFnSignatureLIN, str::kFnHelpLIN, FnLIN},      // 0
    {"DUR", str::kFnSignatureDUR, str::kFnHelpDUR, FnDUR},      // 1
    {"AC", str::kFnSignatureAC, str::kFnHelpAC, FnAC},          // 2
    {"AJ", str::kFnSignatureAJ, str::kFnHelpAJ, FnAJ},          // 3
    {"AF", str::kFnSignatureAF, str::kFnHelpAF, FnAF},          // 4
    {"AT", str::kFnSignatureAT, str::kFnHelpAT, FnAT},          // 5
    {"CH", str::kFnSignatureCH, str::kFnHelpCH, FnCH},          // 6
    {"GC", str::kFnSignatureGC, str::kFnHelpGC, FnGC},          // 7
    {"CHR", str::kFnSignatureCHR, str::kFnHelpCHR, FnCHR},      // 8
    {"VAL", str::kFnSignatureVAL, str::kFnHelpVAL, FnVAL},      // 9
    {"ADD", str::kFnSignatureADD, str::kFnHelpADD, FnADD},      // 10
    {"SUB", str::kFnSignatureSUB, str::kFnHelpSUB, FnSUB},      // 11
    {"MUL", str::kFnSignatureMUL, str::kFnHelpMUL, FnMUL},      // 12
    {"DIV", str::kFnSignatureDIV, str::kFnHelpDIV, FnDIV},      // 13
    {"MOD", str::kFnSignatureMOD, str::kFnHelpMOD, FnMOD},      // 14
    {"NOT", str::kFnSignatureNOT, str::kFnHelpNOT, FnNOT},      // 15
    {"AND", str::kFnSignatureAND, str::kFnHelpAND, FnAND},      // 16
    {"OR", str::kFnSignatureOR, str::kFnHelpOR, FnOR},          // 17
    {"XOR", str::kFnSignatureXOR, str::kFnHelpXOR, FnXOR},      // 18
    {"BN", str::kFnSignatureBN, str::kFnHelpBN, FnBN},          // 19
    {"BA", str::kFnSignatureBA, str::kFnHelpBA, FnBA},          // 20
    {"BO", str::kFnSignatureBO, str::kFnHelpBO, FnBO},          // 21
    {"BX", str::kFnSignatureBX, str::kFnHelpBX, FnBX},          // 22
    {"EQ", str::kFnSignatureEQ, str::kFnHelpEQ, FnEQ},          // 23
    {"LT", str::kFnSignatureLT, str::kFnHelpLT, FnLT},          // 24
    {"LE", str::kFnSignatureLE, str::kFnHelpLE, FnLE},          // 25
    {"GT", str::kFnSignatureGT, str::kFnHelpGT, FnGT},          // 26
    {"GE", str::kFnSignatureGE, str::kFnHelpGE, FnGE},          // 27
    {"LEN", str::kFnSignatureLEN, str::kFnHelpLEN, FnLEN},      // 28
    {"POS", str::kFnSignaturePOS, str::kFnHelpPOS, FnPOS},      // 29
    {"SS", str::kFnSignatureSS, str::kFnHelpSS, FnSS},          // 30
    {"TR", str::kFnSignatureTR, str::kFnHelpTR, FnTR},          // 31
    {"TL", str::kFnSignatureTL, str::kFnHelpTL, FnTL},          // 32
    {"UC", str::kFnSignatureUC, str::kFnHelpUC, FnUC},          // 33
    {"LC", str::kFnSignatureLC, str::kFnHelpLC, FnLC},          // 34
    {"IF", str::kFnSignatureIF, str::kFnHelpIF, FnIF},          // 35
    {"ON", str::kFnSignatureON, str::kFnHelpON, FnON},          // 36
    {"DO", str::kFnSignatureDO, str::kFnHelpDO, FnDO},          // 37
    {"V", str::kFnSignatureV, str::kFnHelpV, FnV},              // 38
    {"SV", str::kFnSignatureSV, str::kFnHelpSV, FnSV},          // 39
    {"NAME", str::kFnSignatureNAME, str::kFnHelpNAME, FnNAME},  // 40
    {"ID", str::kFnSignatureID, str::kFnHelpID, FnID},          // 41
    {"US", str::kFnSignatureUS, str::kFnHelpUS, FnUS},          // 42
    {"TICK", str::kFnSignatureTICK, str::kFnHelpTICK, FnTICK},  // 43
    {"TIME", str::kFnSignatureTIME, str::kFnHelpTIME, FnTIME},  // 44
    {"DATE", str::kFnSignatureDATE, str::kFnHelpDATE, FnDATE},  // 45
    {"FN", str::kFnSignatureFN, str::kFnHelpFN, FnFN},          // 46
    {"SPM", str::kFnSignatureSPM, str::kFnHelpSPM, FnSPM},      // 47
    {"GPV", str::kFnSignatureGPV, str::kFnHelpGPV, FnGPV},      // 48
    {"GPM", str::kFnSignatureGPM, str::kFnHelpGPM, FnGPM},      // 49
    {"SP", str::kFnSignatureSP, str::kFnHelpSP, FnSP},          // 50
    {"S", str::kFnSignatureS, str::kFnHelpS, FnS},              // 51
    {"SRC", str::kFnSignatureSRC, str::kFnHelpSRC, FnSRC},      // 52
    {"SINP", str::kFnSignatureSINP, str::kFnHelpSINP, FnSINP},  // 53
    {"SOUT", str::kFnSignatureSOUT, str::kFnHelpSOUT, FnSOUT},  // 54
    {"XPT", str::kFnSignatureXPT, str::kFnHelpXPT, FnXPT},      // 55
    {"XPD", str::kFnSignatureXPD, str::kFnHelpXPD, FnXPD},      // 56
    {"INUM", str::kFnSignatureINUM, str::kFnHelpINUM, FnINUM},  // 57
    {"ONUM", str::kFnSignatureONUM, str::kFnHelpONUM, FnONUM},  // 58
    {"PGM", str::kFnSignaturePGM, str::kFnHelpPGM, FnPGM},      // 59
    {"PST", str::kFnSignaturePST, str::kFnHelpPST, FnPST},      // 60
    {"PGD", str::kFnSignaturePGD, str::kFnHelpPGD, FnPGD},      // 61
    {"PSD", str::kFnSignaturePSD, str::kFnHelpPSD, FnPSD},      // 62
    {"IV", str::kFnSignatureIV, str::kFnHelpIV, FnIV},          // 63
    {"I2N", str::kFnSignatureI2N, str::kFnHelpI2N, FnI2N},      // 64
    {"IVC", str::kFnSignatureIVC, str::kFnHelpIVC, FnIVC},      // 65
    {"IVR", 0, 0, FnIVR},                                       // 66: no help text
    {"IVT", str::kFnSignatureIVT, str::kFnHelpIVT, FnIVT},      // 67
    {"IGS", str::kFnSignatureIGS, str::kFnHelpIGS, FnIGS},      // 68
    {"IGM", str::kFnSignatureIGM, str::kFnHelpIGM, FnIGM},      // 69
    {"B2N", str::kFnSignatureB2N, str::kFnHelpB2N, FnB2N},      // 70
    {"N2B", str::kFnSignatureN2B, str::kFnHelpN2B, FnN2B},      // 71
    {"SL", str::kFnSignatureSL, str::kFnHelpSL, FnSL},          // 72
    {"SID", str::kFnSignatureSID, str::kFnHelpSID, FnSID},      // 73
    {"TSX", str::kFnSignatureTSX, str::kFnHelpTSX, FnTSX},      // 74
    {"TSS", str::kFnSignatureTSS, str::kFnHelpTSS, FnTSS},      // 75
    {"TSD", str::kFnSignatureTSD, str::kFnHelpTSD, FnTSD},      // 76
    {"ALX", str::kFnSignatureALX, str::kFnHelpALX, FnALX},      // 77
};
// kFunctionCount sizes the arrays derived below, so a row added or dropped without changing it
// stops the build here. Swapped rows or a repeated name pass this check.
static_assert(std::size(kTable) == kFunctionCount, "the message language has 78 functions");

// A name as lookups compare it: its first four bytes, padded with zeros.
constexpr std::uint32_t Key(const char* name) {
    // The first character lands in the lowest byte, so "LIN" becomes 0x004E494C. LookupFunction
    // packs its text the same way, and the two must stay in step or no name would be found. The
    // cast through unsigned char keeps a byte above 127 from sign-extending over the other bytes.
    std::uint32_t key = 0;
    for (int i = 0; i < 4 && name[i] != 0; ++i)
        key |= static_cast<std::uint32_t>(static_cast<unsigned char>(name[i])) << (8 * i);
    return key;
}

// Still in table order, so position i here belongs to row i of kTable.
constexpr auto kKeys = [] {
    std::array<std::uint32_t, kFunctionCount> keys{};
    for (std::size_t i = 0; i < kFunctionCount; ++i) keys[i] = Key(kTable[i].name);
    return keys;
}();

// The keys sorted, each with the first table position that holds it, so a
// lookup is a binary search rather than a scan of the whole table.
struct KeyIndex {
    std::uint32_t key;
    // One byte is enough for positions 0..77; a table of more than 256 rows would need a wider
    // type, as the cast that fills this field would wrap.
    std::uint8_t index;
};
constexpr auto kSortedKeys = [] {
    std::array<KeyIndex, kFunctionCount> sorted{};
    for (std::size_t i = 0; i < kFunctionCount; ++i) sorted[i] = {kKeys[i], static_cast<std::uint8_t>(i)};
    // The order is numeric, not alphabetical: "V" (0x56) comes before "AC" (0x4341). Equal keys
    // are ordered by table position, so lower_bound lands on the earliest row.
    std::sort(sorted.begin(), sorted.end(),
              [](const KeyIndex& a, const KeyIndex& b) { return a.key != b.key ? a.key < b.key : a.index < b.index; });
    return sorted;
}();

// Characters a function name can start with, so that most literal text is
// passed over without collecting a name.
constexpr auto kFirstCharacters = [] {
    // Indexed by the unsigned byte value, so all 256 possible characters have an entry and a
    // lookup needs no range check.
    std::array<bool, 256> first{};
    for (const FunctionEntry& e : kTable) {
        const auto c = static_cast<unsigned char>(e.name[0]);
        first[c] = true;
        // Lookups ignore case, so the lower-case form has to be admitted too; otherwise "lin("
        // would be turned away before its letters are raised to capitals.
        if (c >= 'A' && c <= 'Z') first[c - 'A' + 'a'] = true;
    }
    return first;
}();

// A comma is not among the stops, so it is collected as part of the name.
constexpr bool IsNameStop(char c) {
    return c == ' ' || c == '"' || c == '\'' || c == '(' || c == ')';
}

constexpr unsigned char Upper(char c) {
    return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// The first two characters of every name (as compared: upper case; 0 for a
// one-letter name's end), so that literal text that merely starts like a
// name is passed over without a search.
constexpr auto kFirstPairs = [] {
    std::array<std::array<bool, 256>, 256> pairs{};
    for (const FunctionEntry& e : kTable) pairs[Upper(e.name[0])][Upper(e.name[1])] = true;
    return pairs;
}();

}  // namespace

// The span refers to constant static storage and stays valid for the whole run.
std::span<const FunctionEntry> FunctionTable() {
    return kTable;
}

int LookupFunction(std::string_view text, std::size_t& consumed) {
    consumed = 0;
    if (text.empty() || !kFirstCharacters[static_cast<unsigned char>(text[0])]) return -1;
    const bool oneLetter = text.size() < 2 || text[1] == 0 || IsNameStop(text[1]);
    if (!kFirstPairs[Upper(text[0])][oneLetter ? 0 : Upper(text[1])]) return -1;
    // name -> up to nine characters up to a space, quote, parenthesis or the end;
    // only its first four are compared, so they are looked up before the rest
    // is read (most literal text fails there).
    auto nameCharacter = [&](std::size_t n) { return n < text.size() && text[n] != 0 && !IsNameStop(text[n]); };
    std::uint32_t key = 0;
    std::size_t n = 0;
    for (; n < 4 && nameCharacter(n); ++n) {
        char c = text[n];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        key |= static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << (8 * n);
    }
    const auto* it = std::lower_bound(kSortedKeys.begin(), kSortedKeys.end(), key,
                                      [](const KeyIndex& e, std::uint32_t k) { return e.key < k; });
    if (it == kSortedKeys.end() || it->key != key) return -1;
    while (n < 9 && nameCharacter(n)) ++n;
    std::size_t p = n;
    while (p < text.size() && text[p] == ' ') ++p;
    if (p >= text.size() || text[p] != '(') return -1;
    consumed = p + 1;
    return it->index;
}

}  // namespace lumicast::language
