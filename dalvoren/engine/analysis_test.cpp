// Tests of the verb entry check, the stem spelling rule, the tables and
// the verb analysis: worked examples of Spanish verbs, each row naming the
// record fields it expects.  Rows are written in UTF-8 and turned into
// code page 437 for the engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cp437.h"
#include "tables.h"
#include "verb_analysis.h"
#include "test_text.h"

namespace {

// Type an infinitive (UTF-8) into the entry check; the completed text and
// theme vowel, or accepted = false.
struct Entry {
    bool accepted;
    std::string text;  // UTF-8
    char theme_vowel;
};

Entry enter(std::string_view typed) {
    std::string bytes = cp(typed);
    EXPECT_LE(bytes.size(), ENTRY_LETTERS) << typed;
    EntryWord word(bytes);
    char tv = 0;
    bool ok = complete_infinitive(word, &tv);
    return {ok, u8(word), tv};
}

// Enter and analyse a verb as the drill does.
VerbAnalysis analyse(std::string_view typed, bool vos_mode = false) {
    EntryWord word(cp(typed));
    char tv = 0;
    EXPECT_TRUE(complete_infinitive(word, &tv)) << typed;
    VerbAnalysis v;
    v.prefix = "junk";  // start_analysis must empty everything
    v.present_forms[FIRST_SINGULAR] = "junk";
    start_analysis(v, word, tv);
    analyse_verb(v, vos_mode);
    EXPECT_FALSE(v.overflowed()) << typed;
    return v;
}

std::string forms(const Field (&f)[PERSON_COUNT]) {
    if (f[FIRST_SINGULAR].empty()) return "";  // a set counts only with a first form
    std::string out;
    for (int p = 0; p < 6; ++p) {
        if (p) out += ' ';
        out += u8(f[p]);
    }
    return out;
}

// The fields of the record, named so that a test cannot ask for one the
// record does not have.
// clang-format off
enum class F {
    infinitive, theme_ending, stem, prefix, gerund_stem, participle, future_stem,
    subjunctive_stem, present_stem, imperative_singular, present_forms, preterite_forms,
    strong_preterite_stem,
};
// clang-format on
using enum F;
// clang-format off
constexpr F all_fields[] = {
    infinitive, theme_ending, stem, prefix, gerund_stem, participle, future_stem,
    subjunctive_stem, present_stem, imperative_singular, present_forms, preterite_forms,
    strong_preterite_stem,
};
// clang-format on
// clang-format off
constexpr const char* field_names[] = {
    "infinitive", "theme_ending", "stem", "prefix", "gerund_stem", "participle", "future_stem",
    "subjunctive_stem", "present_stem", "imperative_singular", "present_forms", "preterite_forms",
    "strong_preterite_stem",
};
// clang-format on
static_assert(std::size(field_names) == std::size(all_fields));

std::ostream& operator<<(std::ostream& out, F f) { return out << field_names[static_cast<int>(f)]; }

// A field of the record in UTF-8; a form set as its six forms joined by blanks.
std::string field(const VerbAnalysis& v, F f) {
    switch (f) {
    case infinitive: return u8(v.infinitive);
    case theme_ending: return u8(v.theme_ending);
    case stem: return u8(v.stem);
    case prefix: return u8(v.prefix);
    case gerund_stem: return u8(v.gerund_stem);
    case participle: return u8(v.participle);
    case future_stem: return u8(v.future_stem);
    case subjunctive_stem: return u8(v.subjunctive_stem);
    case present_stem: return u8(v.present_stem);
    case imperative_singular: return u8(v.imperative_singular);
    case present_forms: return forms(v.present_forms);
    case preterite_forms: return forms(v.preterite_forms);
    case strong_preterite_stem: return u8(v.strong_preterite_stem);
    }
    return "";
}

}  // namespace

// ---------------------------------------------------------------------
// respell_stem.

TEST(RespellStem, Table) {
    const char e_acute = static_cast<char>(130);  // é: not a plain vowel
    const struct {
        const char* stem;  // UTF-8
        char next, theme;
        const char* expected;
    } kCases[] = {
        // An -ar stem before e or i.
        {"busc", 'e', 'a', "busqu"},
        {"busc", 'i', 'a', "busqu"},
        {"pag", 'e', 'a', "pagu"},
        {"averigu", 'e', 'a', "averigü"},
        {"empez", 'e', 'a', "empec"},
        {"empez", 'i', 'a', "empec"},
        // An -er or -ir stem before a or o.
        {"venc", 'a', 'e', "venz"},
        {"venc", 'o', 'e', "venz"},
        {"cog", 'a', 'e', "coj"},
        {"cog", 'o', 'e', "coj"},
        {"distingu", 'a', 'i', "disting"},
        {"delinqu", 'a', 'i', "delinc"},
        {"delinqu", 'o', 'i', "delinc"},
        {"argü", 'a', 'i', "argu"},
        {"argü", 'o', 'i', "argu"},
        {"luc", 'o', 'i', "luz"},
        // Table values in the spelling of their theme.
        {"tengu", 'a', 'e', "teng"},
        {"tengu", 'o', 'e', "teng"},
        {"digu", 'a', 'i', "dig"},
        {"sigu", 'o', 'i', "sig"},
        {"conozqu", 'a', 'e', "conozc"},
        {"conozqu", 'o', 'e', "conozc"},
        {"jueg", 'e', 'a', "juegu"},
        {"verigu", 'e', 'a', "verigü"},
        // A prefix in front changes nothing.
        {"conoc", 'o', 'e', "conoz"},
        {"desbusc", 'e', 'a', "desbusqu"},
        // Left unchanged.
        {"", 'a', 'e', ""},  // the stem of ir
        {"", 'e', 'a', ""},
        {"u", 'a', 'i', "u"},  // no letter before the u
        {"u", 'e', 'a', "u"},
        {"busc", 'o', 'a', "busc"},  // theme a before a or o
        {"busc", 'a', 'a', "busc"},
        {"venc", 'e', 'e', "venc"},  // theme e or i before e or i
        {"venc", 'i', 'i', "venc"},
        {"cog", 'e', 'i', "cog"},
        {"hu", 'a', 'i', "hu"},  // final u without g or q before it
        {"hu", 'e', 'a', "hu"},
        {"huy", 'a', 'i', "huy"},
        {"huy", 'e', 'a', "huy"},
        {"habl", 'e', 'a', "habl"},  // a last letter the table does not name
        {"com", 'a', 'e', "com"},
        {"delinqu", 'e', 'a', "delinqu"},  // qu is named only in case 2
        {"argü", 'e', 'a', "argü"},        // ü is named only in case 2
        {"venz", 'o', 'e', "venz"},        // z is named only in case 1
        {"busc", e_acute, 'a', "busc"},    // an accented vowel is no vowel here
        {"busc", 'x', 'a', "busc"},
        {"venc", 'a', 'x', "venc"},  // nor is another theme letter
        {"venc", 'a', 'o', "venc"},
    };
    for (const auto& c : kCases) {
        Field stem(cp(c.stem));
        respell_stem(stem, c.next, c.theme);
        EXPECT_EQ(u8(stem), c.expected) << c.stem << " before " << c.next << ", theme " << c.theme;
    }
}

TEST(RespellStem, NotIdempotentForG) {
    // Applied twice with a front vowel, pag becomes pagu, then pagü.
    Field stem("pag");
    respell_stem(stem, 'e', 'a');
    EXPECT_EQ(u8(stem), "pagu");
    respell_stem(stem, 'e', 'a');
    EXPECT_EQ(u8(stem), "pagü");
}

TEST(RespellStem, KnowsItsCapacity) {
    // The one letter the rule may add fits, or is left out and recorded.
    Text<5> room("volc");
    respell_stem(room, 'e', 'a');
    EXPECT_EQ(room, "volqu");
    EXPECT_FALSE(room.overflowed());
    Text<4> full("volc");
    respell_stem(full, 'e', 'a');
    EXPECT_EQ(full, "volq");
    EXPECT_TRUE(full.overflowed());
}

// ---------------------------------------------------------------------
// The entry check and completion.

TEST(CompleteInfinitive, Rejected) {
    const struct {
        const char* typed;
        const char* reason;
    } kCases[] = {
        {"r", "one letter"},
        {"a", "one letter"},
        {"ar", "two letters other than ir"},
        {"er", "two letters other than ir"},
        {"dr", "two letters other than ir"},
        {"se", "se alone"},
        {"sese", "se cut, then se alone"},
        {"ase", "se cut leaves one letter"},
        {"arse", "se cut leaves two letters other than ir"},
        {"ise", "se cut leaves one letter"},
        {"hablor", "next-to-last letter o"},
        {"hablur", "next-to-last letter u"},
        {"hablrr", "next-to-last letter r"},
        {"hablár", "next-to-last letter á"},
        {"comér", "next-to-last letter é"},
        {"hablaa", "no final r"},
        {"hablas", "no final r"},
        {"comen", "no final r"},
        {"ix", "no final r"},
        {"oix", "no final r after the -oir accent"},
        {"huír", "an accent the infinitive does not have"},
        {"pedír", "an accent the infinitive does not have"},
        {"uír", "an accent after a weak vowel"},
        // an accent in the stem: only the í of -ír is written
        {"réir", "accent on the stem's e"},
        {"óir", "accent on the stem's o"},
        {"óír", "accent on the stem beside the -ír one"},
        {"sonréir", "accent on the stem's e"},
        {"réirse", "accent on the stem, se cut"},
        {"pédir", "accent in the stem"},
        {"dúrmir", "accent in the stem"},
        {"ólvidar", "accent on the first letter"},
        {"ábrir", "accent on the first letter"},
        {"acuéstarse", "accent in the stem, se cut"},
        {"abcdefghijklmnopq", "17 letters, no final r"},
    };
    for (const auto& c : kCases) EXPECT_FALSE(enter(c.typed).accepted) << c.typed << ": " << c.reason;
}

TEST(CompleteInfinitive, Completed) {
    const struct {
        const char* typed;
        const char* text;
        char theme_vowel;
    } kCases[] = {
        {"hablarse", "hablar", 'a'},
        {"irse", "ir", 'i'},
        {"oir", "oír", 'i'},
        {"oír", "oír", 'i'},  // the accented spelling, the right one
        {"reirse", "reír", 'i'},
        {"reírse", "reír", 'i'},
        {"sonreír", "sonreír", 'i'},
        {"freír", "freír", 'i'},
        {"desoír", "desoír", 'i'},
        {"sonreir", "sonreír", 'i'},
        {"huir", "huir", 'i'},
        {"construir", "construir", 'i'},
        {"ir", "ir", 'i'},
        {"hablar", "hablar", 'a'},
        {"comer", "comer", 'e'},
        {"vivir", "vivir", 'i'},
        {"hablarsese", "hablar", 'a'},  // the cut is repeated
        {"irsesese", "ir", 'i'},
        {"freir", "freír", 'i'},
        {"desoir", "desoír", 'i'},
        {"air", "aír", 'i'},  // n > 2, a before the i
        {"atraer", "atraer", 'e'},
        {"argüir", "argüir", 'i'},
        {"aaaaaaaaaaaaaaaar", "aaaaaaaaaaaaaaaar", 'a'},  // 17 letters
    };
    for (const auto& c : kCases) {
        Entry e = enter(c.typed);
        EXPECT_TRUE(e.accepted) << c.typed;
        EXPECT_EQ(e.text, c.text) << c.typed;
        EXPECT_EQ(e.theme_vowel, c.theme_vowel) << c.typed;
    }
}

TEST(ThemeVowelOf, DrawnVerbs) {
    // A drawn verb in -ír has the theme vowel i.
    EXPECT_EQ(theme_vowel_of(cp("oír").c_str()), 'i');
    EXPECT_EQ(theme_vowel_of(cp("reír").c_str()), 'i');
    EXPECT_EQ(theme_vowel_of("abrir"), 'i');
    EXPECT_EQ(theme_vowel_of("caber"), 'e');
    EXPECT_EQ(theme_vowel_of("dar"), 'a');
}

TEST(StartAnalysis, SetsTheFirstFields) {
    VerbAnalysis v;
    for (Field* f : {&v.prefix, &v.gerund_stem, &v.participle, &v.future_stem, &v.subjunctive_stem,
                     &v.present_stem, &v.imperative_singular, &v.strong_preterite_stem,
                     &v.present_forms[FIRST_SINGULAR], &v.preterite_forms[FIRST_SINGULAR]})
        *f = "xxxx";
    start_analysis(v, cp("oír"), 'i');
    EXPECT_EQ(u8(v.infinitive), "oír");
    EXPECT_EQ(v.theme_ending, "ir");
    EXPECT_EQ(v.stem, "o");
    for (F f : all_fields) {
        if (f == infinitive || f == theme_ending || f == stem) continue;
        EXPECT_EQ(field(v, f), "") << f;
    }
    start_analysis(v, "ir", 'i');
    EXPECT_EQ(v.stem, "");
}

// ---------------------------------------------------------------------
// The meanings of the chosen verbs.

namespace {

// The 100 chosen verbs, with the meanings of averiguar corrected to
// "find out" and desosar to "debone".
const struct {
    const char* infinitive;
    const char* meaning;
    // clang-format off
} kChosen[] = {
    {"abrir", "open"},           {"absolver", "absolve"},     {"acertar", "get right"},
    // clang-format on
    {"acostar", "lay down"},
    {"agorar", "foretell"},
    {"airar", "anger"},
    {"alentar", "encourage"},
    {"aliar", "ally"},
    {"andar", "go/walk"},
    {"argüir", "argue"},
    {"asir", "seize"},
    {"ataviar", "adorn"},
    {"aullar", "howl"},
    {"aunar", "join/mix"},
    {"avergonzar", "embarrass"},
    {"averiguar", "find out"},
    {"bendecir", "bless"},
    {"bruñir", "burnish"},
    {"bullir", "move/boil"},
    {"caber", "fit"},
    {"caer", "fall"},
    {"cocer", "cook"},
    {"colegir", "gather"},
    {"comenzar", "start"},
    {"competir", "compete"},
    {"complacer", "please"},
    {"conducir", "conduct"},
    {"confiar", "confide"},
    {"conocer", "know"},
    {"construir", "construct"},
    {"corregir", "correct"},
    {"crecer", "grow"},
    {"cubrir", "cover up"},
    {"dar", "give"},
    {"decir", "say/tell"},
    {"delinquir", "transgress"},
    {"desosar", "debone"},
    {"dirigir", "direct"},
    {"discernir", "discern"},
    {"distraer", "distract"},
    {"dormir", "sleep"},
    {"elegir", "elect"},
    {"empeller", "push/shove"},
    {"empezar", "begin"},
    {"errar", "miss/err"},
    {"escribir", "write"},
    {"estar", "be"},
    {"estregar", "scour"},
    {"gemir", "moan"},
    {"haber", "have"},
    {"hacer", "do/make"},
    {"herir", "hurt"},
    {"hervir", "boil"},
    {"heñir", "knead"},
    {"huir", "flee"},
    {"inferir", "infer"},
    {"inquirir", "inquire"},
    {"ir", "go"},
    {"jugar", "play"},
    {"leer", "read"},
    {"mecer", "stir/rock"},
    {"medir", "measure"},
    {"mentir", "lie"},
    {"morir", "die"},
    {"negar", "deny"},
    {"oler", "smell"},
    {"oír", "hear"},
    {"pedir", "request"},
    {"perseguir", "pursue"},
    {"placer", "please"},
    {"poder", "be able"},
    {"poner", "place"},
    {"proteger", "protect"},
    {"proveer", "provide"},
    {"pudrir", "rot"},
    {"querer", "want"},
    {"referir", "refer"},
    {"repetir", "repeat"},
    {"reír", "laugh"},
    {"reñir", "scold"},
    {"rodar", "roll"},
    {"saber", "know"},
    {"salir", "go out"},
    {"satisfacer", "satisfy"},
    {"seguir", "follow"},
    {"sentar", "seat"},
    {"sentir", "feel"},
    {"ser", "be"},
    {"servir", "serve"},
    {"tañer", "play"},
    {"tener", "have"},
    {"torcer", "twist"},
    {"traer", "bring"},
    {"valer", "be worth"},
    {"variar", "vary"},
    {"venir", "come"},
    {"ver", "see"},
    {"vestir", "dress"},
    {"volver", "return"},
    {"yacer", "lie dead"},
};

}  // namespace

TEST(ChosenVerbs, RowsInOrder) {
    ASSERT_EQ(std::size(kChosen), 100u);
    for (std::size_t i = 0; i < 100; ++i) {
        EXPECT_EQ(u8(chosen_verbs[i].infinitive), kChosen[i].infinitive) << i;
        EXPECT_STREQ(chosen_verbs[i].meaning, kChosen[i].meaning) << i;
    }
    EXPECT_STREQ(lookup_meaning("averiguar"), "find out");
}

TEST(ChosenVerbs, EveryTypedVerbShowsItsMeaning) {
    for (const auto& row : kChosen) {
        // oír and reír are typed with a plain i; the entry adds the accent.
        std::string typed = row.infinitive;
        std::size_t at = typed.find("ír");
        if (at != std::string::npos) typed.replace(at, std::strlen("í"), "i");
        Entry e = enter(typed);
        ASSERT_TRUE(e.accepted) << typed;
        EXPECT_EQ(e.text, row.infinitive);
        const char* m = lookup_meaning(cp(e.text).c_str());
        ASSERT_NE(m, nullptr) << row.infinitive;
        EXPECT_STREQ(m, row.meaning) << row.infinitive;
        // And with a reflexive se.
        Entry r = enter(typed + "se");
        ASSERT_TRUE(r.accepted) << typed;
        EXPECT_STREQ(lookup_meaning(cp(r.text).c_str()), row.meaning) << row.infinitive;
    }
}

TEST(ChosenVerbs, OthersHaveNoMeaning) {
    // clang-format off
    const char* const kNone[] = {
        "componer",  // a prefixed verb
        "hablar", "abrira", "abri", "a", "aaaar", "zzzzr", "yacerr",
        "averiguarse", "ver\xC3\xADr",  // verír: after ver by its byte í
        "oir",       // without the accent it is not the row oír
        "reir", "contener", "deshacer", "predecir", "prever",
    };
    // clang-format on
    for (const char* w : kNone) EXPECT_EQ(lookup_meaning(cp(w).c_str()), nullptr) << w;
}

// ---------------------------------------------------------------------
// analyse_verb, one row per verb with the fields it must give.  The verb is typed as a student would type
// it (a plain i before the final r).

namespace {

struct FieldCase {
    const char* typed;
    F field;
    const char* expected;  // UTF-8; form sets as six forms joined by blanks
    bool vos_mode = false;
};

// clang-format off
const FieldCase kAnalysis[] = {
    // Short infinitives are never split.
    {"caer", prefix, ""},        {"caer", stem, "ca"},
    {"reir", prefix, ""},        {"reir", stem, "re"},
    {"ser", prefix, ""},         {"ir", prefix, ""},
    {"dar", prefix, ""},         {"ver", prefix, ""},
    {"asir", prefix, ""},        {"asir", subjunctive_stem, "asgu"},  // not a + sir
    {"oler", prefix, ""},        {"oler", present_stem, "huel"},     // not o + ler
    // traer, atraer, contraer.
    {"traer", prefix, ""},       {"traer", infinitive, "traer"},
    {"traer", subjunctive_stem, "traigu"},  {"traer", strong_preterite_stem, "traj"},
    {"atraer", prefix, "a"},     {"atraer", infinitive, "traer"},
    {"contraer", prefix, "con"}, {"contraer", infinitive, "traer"},
    {"contraer", stem, "tra"},
    // deshacer.
    {"deshacer", prefix, "des"},            {"deshacer", infinitive, "hacer"},
    {"deshacer", stem, "hac"},              {"deshacer", gerund_stem, "hac"},
    {"deshacer", participle, "hecho"},      {"deshacer", future_stem, "har"},
    {"deshacer", subjunctive_stem, "hagu"}, {"deshacer", present_stem, "hac"},
    {"deshacer", imperative_singular, "haz"},
    {"deshacer", strong_preterite_stem, "hic"},
    {"deshacer", present_forms, ""},        {"deshacer", preterite_forms, ""},
    // contener.
    {"contener", prefix, "con"},            {"contener", infinitive, "tener"},
    {"contener", present_stem, "tien"},     {"contener", subjunctive_stem, "tengu"},
    {"contener", future_stem, "tendr"},     {"contener", imperative_singular, "ten"},
    {"contener", strong_preterite_stem, "tuv"},
    // tener.
    {"tener", prefix, ""},                  {"tener", present_stem, "tien"},
    {"tener", subjunctive_stem, "tengu"},   {"tener", future_stem, "tendr"},
    {"tener", imperative_singular, "ten"},  {"tener", strong_preterite_stem, "tuv"},
    // conocer.
    {"conocer", prefix, "con"},             {"conocer", infinitive, "ocer"},
    {"conocer", stem, "oc"},                {"conocer", subjunctive_stem, "ozqu"},
    {"conocer", imperative_singular, "oce"},
    // describir: first pass leaves it (exception), the second takes de.
    {"describir", prefix, "de"},            {"describir", infinitive, "scribir"},
    {"describir", participle, "scrito"},
    // despertar: the second pass leaves pertar whole.
    {"despertar", prefix, "des"},           {"despertar", infinitive, "pertar"},
    {"despertar", present_stem, "piert"},   {"despertar", imperative_singular, "pierta"},
    // desosar, airar, adestrar are never split.
    {"desosar", prefix, ""},                {"desosar", infinitive, "desosar"},
    {"desosar", present_stem, "deshues"},
    {"airar", prefix, ""},                  {"airar", present_stem, "aír"},
    {"airar", imperative_singular, "aíra"},
    {"adestrar", prefix, ""},               {"adestrar", present_stem, "adiestr"},
    // desoír.
    {"desoir", prefix, "des"},              {"desoir", infinitive, "oír"},
    {"desoir", gerund_stem, "o"},           {"desoir", present_stem, "oy"},
    {"desoir", subjunctive_stem, "oigu"},   {"desoir", future_stem, "oir"},
    {"desoir", imperative_singular, "oye"},
    // oír itself: the table keys hold the byte í.
    {"oir", stem, "o"},                     {"oir", present_stem, "oy"},
    {"oir", subjunctive_stem, "oigu"},
    // subir.
    {"subir", prefix, "su"},                {"subir", infinitive, "bir"},
    {"subir", stem, "b"},
    // maldecir, bendecir, predecir.
    {"maldecir", prefix, "mal"},            {"maldecir", infinitive, "decir"},
    {"maldecir", imperative_singular, "dice"},  // compounds of decir: -dice; only decir has di
    {"bendecir", prefix, "ben"},            {"bendecir", infinitive, "decir"},
    {"bendecir", imperative_singular, "dice"},
    {"predecir", prefix, "pre"},            {"predecir", infinitive, "decir"},
    {"predecir", imperative_singular, "dice"},
    {"decir", imperative_singular, "di"},
    // prever and ver.
    {"prever", prefix, "pre"},              {"prever", infinitive, "ver"},
    {"prever", present_forms, "veo vés vé vemos véis vén"},
    {"prever", participle, "visto"},        {"prever", present_stem, "v"},
    {"prever", imperative_singular, "ve"},
    {"ver", present_forms, "veo ves ve vemos veis ven"},
    {"ver", imperative_singular, "ve"},     {"ver", participle, "visto"},  // ve: a monosyllable, no accent
    // ir.
    {"ir", stem, ""},                       {"ir", gerund_stem, ""},
    {"ir", present_stem, ""},               {"ir", future_stem, "ir"},
    {"ir", subjunctive_stem, "vay"},        {"ir", imperative_singular, "ve"},
    {"ir", present_forms, "voy vas va vamos vais van"},
    {"ir", preterite_forms, "fui fuiste fue fuimos fuisteis fueron"},
    {"ir", strong_preterite_stem, ""},
    // ser.
    {"ser", subjunctive_stem, "se"},        {"ser", imperative_singular, "sé"},
    {"ser", present_forms, "soy eres es somos sois son"},
    {"ser", preterite_forms, "fui fuiste fue fuimos fuisteis fueron"},
    {"ser", future_stem, "ser"},            {"ser", strong_preterite_stem, ""},
    // reír and freír.
    {"reir", gerund_stem, "r"},             {"reir", future_stem, "reir"},
    {"reir", present_stem, "rí"},           {"reir", imperative_singular, "ríe"},
    {"reir", subjunctive_stem, ""},
    {"freir", prefix, ""},                  {"freir", gerund_stem, "fr"},
    {"freir", future_stem, "freir"},        {"freir", present_stem, "frí"},
    {"freir", imperative_singular, "fríe"},
    {"sonreir", prefix, ""},                {"sonreir", gerund_stem, "sonr"},
    // huir, seguir, conseguir.
    {"huir", prefix, ""},                   {"huir", gerund_stem, "huy"},
    {"huir", present_stem, "huy"},          {"huir", imperative_singular, "huye"},
    {"seguir", prefix, ""},                 {"seguir", gerund_stem, "sigu"},
    {"seguir", subjunctive_stem, "sigu"},   {"seguir", present_stem, "sigu"},
    {"seguir", imperative_singular, "sigue"},
    {"conseguir", prefix, "con"},           {"conseguir", infinitive, "seguir"},
    {"conseguir", gerund_stem, "sigu"},     {"conseguir", subjunctive_stem, "sigu"},
    {"conseguir", present_stem, "sigu"},    {"conseguir", imperative_singular, "sigue"},
    // mecer (table) and crecer (rule).
    {"mecer", prefix, ""},                  {"mecer", subjunctive_stem, "mec"},
    {"crecer", subjunctive_stem, "crezqu"},
    // -iar verbs.
    {"estudiar", prefix, ""},               {"estudiar", present_stem, "estudi"},
    {"enviar", prefix, "en"},               {"enviar", present_stem, "ví"},
    {"desviar", prefix, "des"},             {"desviar", present_stem, "ví"},
    // desinflar: des and then in, in table order.
    {"desinflar", prefix, "desin"},         {"desinflar", infinitive, "flar"},
    // caer, dar.
    {"caer", subjunctive_stem, "caigu"},
    {"dar", present_forms, "doy das da damos dais dan"},
    // The working word and ending rules.
    {"nacer", subjunctive_stem, "nazqu"},   {"lucir", subjunctive_stem, "luzqu"},
    {"actuar", prefix, "a"},                {"actuar", present_stem, "ctú"},
    {"actuar", imperative_singular, "ctúa"},
    {"averiguar", prefix, "a"},             {"averiguar", present_stem, "verigu"},
    {"enfriar", prefix, "en"},              {"enfriar", present_stem, "frí"},
    {"distinguir", prefix, "dis"},          {"distinguir", present_stem, "tingu"},
    {"construir", prefix, "con"},           {"construir", gerund_stem, "struy"},
    {"argüir", prefix, "a"},                {"argüir", gerund_stem, "rguy"},
    {"erguir", gerund_stem, "irgu"},        {"cerrar", imperative_singular, "cierra"},
    {"dormir", imperative_singular, "duerme"}, {"pedir", imperative_singular, "pide"},
    {"fotografiar", present_stem, "fotografí"},
    // Prefixes adding up to more than 6 letters.
    {"interconectar", prefix, "intercon"},  {"interconectar", infinitive, "ectar"},
    {"recontratar", prefix, "recontra"},    {"recontratar", infinitive, "tar"},
    // Table keys and values.
    {"extasiar", prefix, ""},               {"extasiar", present_stem, "extasí"},
    {"hablar", prefix, ""},                 {"hablar", stem, "habl"},
    {"hablar", gerund_stem, "habl"},        {"hablar", participle, ""},
    {"hablar", future_stem, "hablar"},      {"hablar", subjunctive_stem, ""},
    {"hablar", present_stem, "habl"},       {"hablar", imperative_singular, "habla"},
    {"hablar", present_forms, ""},          {"hablar", preterite_forms, ""},
    {"hablar", strong_preterite_stem, ""},
    // Vos mode (the vos substitutions).
    {"dar", present_forms, "doy das da damos das dan", true},  // vos das: no accent
    {"prever", present_forms, "veo vés vé vemos vés vén", true},
    {"ser", preterite_forms, "fui fuiste fue fuimos fuiste fueron", true},
    {"ir", preterite_forms, "fui fuiste fue fuimos fuiste fueron", true},
    {"estar", present_forms, "estoy estás está estamos estás están", true},
    {"haber", present_forms, "he has ha hemos has han", true},  // vos has, as in vos has hablado
    {"ir", present_forms, "voy vas va vamos vas van", true},
    {"saber", present_forms, "sé sabes sabe sabemos sabés saben", true},
    {"ser", present_forms, "soy eres es somos sos son", true},
    {"ver", present_forms, "veo ves ve vemos ves ven", true},
    {"estar", present_forms, "estoy estás está estamos estáis están"},
    {"haber", present_forms, "he has ha hemos habéis han"},
    {"saber", present_forms, "sé sabes sabe sabemos sabéis saben"},
};
// clang-format on

}  // namespace

TEST(AnalyseVerb, EdgeCases) {
    for (const FieldCase& c : kAnalysis) {
        VerbAnalysis v = analyse(c.typed, c.vos_mode);
        EXPECT_EQ(field(v, c.field), c.expected)
            << c.typed << (c.vos_mode ? " (vos)" : "") << ": " << c.field;
    }
}

TEST(AnalyseVerb, Invariants) {
    // prefix + infinitive is the entry, stem is the infinitive
    // without its last two letters, theme_ending is never changed.
    for (const FieldCase& c : kAnalysis) {
        Entry e = enter(c.typed);
        VerbAnalysis v = analyse(c.typed);
        EXPECT_EQ(u8(v.prefix) + u8(v.infinitive), e.text) << c.typed;
        const std::string_view inf = v.infinitive;
        EXPECT_EQ(v.stem, inf.substr(0, inf.size() - 2)) << c.typed;
        EXPECT_EQ(v.theme_ending[0], e.theme_vowel) << c.typed;
        EXPECT_EQ(v.theme_ending[1], 'r') << c.typed;
    }
}

TEST(AnalyseVerb, VosChangesOnlyTheFifthForms) {
    // All other fields are the same as without vos.
    std::vector<std::string> verbs;
    for (const auto& row : kChosen) verbs.push_back(row.infinitive);
    for (const FieldCase& c : kAnalysis) verbs.push_back(c.typed);
    for (std::string typed : verbs) {
        std::size_t at = typed.find("ír");
        if (at != std::string::npos) typed.replace(at, std::strlen("í"), "i");
        VerbAnalysis a = analyse(typed, false);
        VerbAnalysis b = analyse(typed, true);
        for (F f : all_fields) {
            if (f == present_forms || f == preterite_forms) continue;
            EXPECT_EQ(field(a, f), field(b, f)) << typed << ": " << f;
        }
        for (int p = 0; p < PERSON_COUNT; ++p) {
            if (p == SECOND_PLURAL) continue;
            EXPECT_EQ(a.present_forms[p].view(), b.present_forms[p].view()) << typed;
            EXPECT_EQ(a.preterite_forms[p].view(), b.preterite_forms[p].view()) << typed;
        }
    }
}

TEST(AnalyseVerb, EmptiesAStalePrefix) {
    // Whatever the prefix holds, the analysis empties it first.
    VerbAnalysis v;
    start_analysis(v, "dar", 'a');
    v.prefix = "junk";
    analyse_verb(v, false);
    EXPECT_EQ(v.prefix, "");
}

// ---------------------------------------------------------------------
// The lookups and the tables themselves.

TEST(Tables, LookupsFirstMatchWins) {
    ASSERT_NE(lookup(future_stem_table, "tener"), nullptr);
    EXPECT_EQ(*lookup(future_stem_table, "tener"), "tendr");
    EXPECT_EQ(lookup(future_stem_table, "hablar"), nullptr);
    EXPECT_EQ(lookup(future_stem_table, "tene"), nullptr);  // whole keys only
    const SortedList exceptions(second_prefix_exceptions);
    EXPECT_TRUE(exceptions.has("decir"));
    EXPECT_FALSE(exceptions.has("deci"));
    EXPECT_FALSE(exceptions.has("decia"));
    EXPECT_FALSE(exceptions.has(""));
    const EndingRule* r = matching_rule(present_ending_rules, "averiguar");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ending, "guar");  // guar stands before uar
    r = matching_rule(present_ending_rules, "enfriar");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ending, "friar");
    EXPECT_EQ(matching_rule(present_ending_rules, "estudiar"), nullptr);
    EXPECT_EQ(matching_rule(subjunctive_ending_rules, "er"), nullptr);
    ASSERT_NE(irregular_present("ir"), nullptr);
    EXPECT_EQ(irregular_present("irr"), nullptr);
    EXPECT_EQ(form_of(ser_ir_preterite, SECOND_PLURAL, false), "fuisteis");
    EXPECT_EQ(form_of(ser_ir_preterite, SECOND_PLURAL, true), "fuiste");
    EXPECT_EQ(form_of(ser_ir_preterite, FIRST_PLURAL, true), "fuimos");
}
