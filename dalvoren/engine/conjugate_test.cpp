/*
 * Runs verbs through conjugation_text and compares the UTF-8 text it writes, first as entire
 * tables, then row by row, then by shape over a word list. The helper table() turns a refusal into
 * an empty string, and line() cuts one named row out of that string, so most cases read as a typed
 * verb against expected text. The word-list test has no expected forms: expect_well_formed checks
 * rows and cell counts against the tenses table and leaves the spelling of a cell to is_form. A
 * final suite goes through the pronominal meanings and looks each one up again by way of the
 * printed table.
 */
#include "conjugate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "cp437.h"
#include "pronominal.h"
#include "tenses.h"
#include "word_list.h"

namespace {

// The table of one verb as --conjugate prints it; empty when rejected.
std::string table(const char* verb, bool vos = false) {
    // The text has a fixed room of 8192 bytes. conjugation_text also returns false when a table
    // outgrows it, so an empty result here stands for a refused verb or an overflow.
    ConjugationText out;
    if (!conjugation_text(verb, vos, out)) {
        // A false result promises an empty text, so a half-written table left behind by a refusal
        // fails here, whichever test made the call.
        EXPECT_TRUE(out.empty()) << verb;
        return "";
    }
    // Copied into a string because the view points into the local text, which ends with this call.
    return std::string(out.view());
}

// The fields of one line of a verb's table, one blank between them.
std::string line(const char* verb, const char* name, bool vos = false) {
    const std::string t = table(verb, vos);
    // The TAB belongs to the match: without it "present" would also fit the start of
    // present_subjunctive and present_perfect.
    const std::string head = std::string(name) + "\t";
    // Here at stands at the start of a row and end at its newline. A refused verb gives an empty
    // table, so the loop body does not run and the placeholder at the bottom is returned.
    for (std::size_t at = 0, end; (end = t.find('\n', at)) != std::string::npos; at = end + 1) {
        // compare() clips its range at the end of the string, so a row shorter than the head, such
        // as the closing empty one, simply differs.
        if (t.compare(at, head.size(), head) != 0) continue;
        // For "verb\thablar\n" the head is 5 long and the newline is at 11, which leaves 11 - 0 -
        // 5 = 6 letters: hablar.
        std::string fields = t.substr(at + head.size(), end - at - head.size());
        // After this a blank inside a cell (habla/no hables) looks like one between cells. Where
        // the cells divide is settled by the byte-for-byte test and by expect_well_formed.
        for (char& c : fields)
            if (c == '\t') c = ' ';
        return fields;
    }
    // Not an empty string, because that is the right answer for a verb without a known meaning; a
    // missing row must not pass for an empty one.
    return "<no " + head + "line>";
}

// The full text is compared, so row order, TABs and the closing empty line count as much as the
// forms. A row added to tenses, or moved there, has to be added or moved in both tables below.
TEST(Conjugate, PrintsTheTableOfAVerbByteForByte) {
    // Adjacent literals join: a piece that starts with \t continues the row above it, and a row
    // ends only at \n.
    EXPECT_EQ(
        table("hablar"),
        "verb\thablar\n"
        "meaning\tspeak\n"
        "present\thablo\thablas\thabla\thablamos\thabláis\thablan\n"
        "future\thablaré\thablarás\thablará\thablaremos\thablaréis\thablarán\n"
        "imperfect\thablaba\thablabas\thablaba\thablábamos\thablabais\thablaban\n"
        "preterite\thablé\thablaste\thabló\thablamos\thablasteis\thablaron\n"
        "present_subjunctive\thable\thables\thable\thablemos\thabléis\thablen\n"
        "imperfect_subjunctive\thablara\thablaras\thablara\thabláramos\thablarais\thablaran\n"
        "conditional\thablaría\thablarías\thablaría\thablaríamos\thablaríais\thablarían\n"
        "imperative\thabla/no hables\thable\thablemos\thablad/no habléis\thablen\n"
        "participles\thablando\thablado\n"
        "present_perfect\the hablado\thas hablado\tha hablado\themos hablado\thabéis hablado\than hablado\n"
        "pluperfect\thabía hablado\thabías hablado\thabía hablado\thabíamos hablado\thabíais hablado"
        "\thabían hablado\n"
        "preterite_perfect\thube hablado\thubiste hablado\thubo hablado\thubimos hablado\thubisteis hablado"
        "\thubieron hablado\n"
        "future_perfect\thabré hablado\thabrás hablado\thabrá hablado\thabremos hablado\thabréis hablado"
        "\thabrán hablado\n"
        "conditional_perfect\thabría hablado\thabrías hablado\thabría hablado\thabríamos hablado"
        "\thabríais hablado\thabrían hablado\n"
        "present_perfect_subjunctive\thaya hablado\thayas hablado\thaya hablado\thayamos hablado"
        "\thayáis hablado\thayan hablado\n"
        "pluperfect_subjunctive\thubiera hablado\thubieras hablado\thubiera hablado\thubiéramos hablado"
        "\thubierais hablado\thubieran hablado\n"
        "present_progressive\testoy hablando\testás hablando\testá hablando\testamos hablando"
        "\testáis hablando\testán hablando\n"
        "imperfect_progressive\testaba hablando\testabas hablando\testaba hablando\testábamos hablando"
        "\testabais hablando\testaban hablando\n"
        "going_to\tvoy a hablar\tvas a hablar\tva a hablar\tvamos a hablar\tvais a hablar\tvan a hablar\n"
        "\n");
    // Capitals lowered, typed with "se": pronominal, every form with its
    // pronoun; vos forms in the fifth field (te acostás, acostate, te has).
    EXPECT_EQ(
        table("Acostarse", true),
        "verb\tacostarse\n"
        "meaning\tgo to bed\n"
        "present\tme acuesto\tte acuestas\tse acuesta\tnos acostamos\tte acostás\tse acuestan\n"
        "future\tme acostaré\tte acostarás\tse acostará\tnos acostaremos\tte acostarás\tse acostarán\n"
        "imperfect\tme acostaba\tte acostabas\tse acostaba\tnos acostábamos\tte acostabas\tse acostaban\n"
        "preterite\tme acosté\tte acostaste\tse acostó\tnos acostamos\tte acostaste\tse acostaron\n"
        "present_subjunctive\tme acueste\tte acuestes\tse acueste\tnos acostemos\tte acostés\tse acuesten\n"
        "imperfect_subjunctive\tme acostara\tte acostaras\tse acostara\tnos acostáramos\tte acostaras"
        "\tse acostaran\n"
        "conditional\tme acostaría\tte acostarías\tse acostaría\tnos acostaríamos\tte acostarías"
        "\tse acostarían\n"
        "imperative\tacuéstate/no te acuestes\tacuéstese\tacostémonos\tacostate/no te acostés\tacuéstense\n"
        "participles\tacostándose\tacostado\n"
        "present_perfect\tme he acostado\tte has acostado\tse ha acostado\tnos hemos acostado"
        "\tte has acostado\tse han acostado\n"
        "pluperfect\tme había acostado\tte habías acostado\tse había acostado\tnos habíamos acostado"
        "\tte habías acostado\tse habían acostado\n"
        "preterite_perfect\tme hube acostado\tte hubiste acostado\tse hubo acostado\tnos hubimos acostado"
        "\tte hubiste acostado\tse hubieron acostado\n"
        "future_perfect\tme habré acostado\tte habrás acostado\tse habrá acostado\tnos habremos acostado"
        "\tte habrás acostado\tse habrán acostado\n"
        "conditional_perfect\tme habría acostado\tte habrías acostado\tse habría acostado"
        "\tnos habríamos acostado\tte habrías acostado\tse habrían acostado\n"
        "present_perfect_subjunctive\tme haya acostado\tte hayas acostado\tse haya acostado"
        "\tnos hayamos acostado\tte hayás acostado\tse hayan acostado\n"
        "pluperfect_subjunctive\tme hubiera acostado\tte hubieras acostado\tse hubiera acostado"
        "\tnos hubiéramos acostado\tte hubieras acostado\tse hubieran acostado\n"
        "present_progressive\tme estoy acostando\tte estás acostando\tse está acostando"
        "\tnos estamos acostando\tte estás acostando\tse están acostando\n"
        "imperfect_progressive\tme estaba acostando\tte estabas acostando\tse estaba acostando"
        "\tnos estábamos acostando\tte estabas acostando\tse estaban acostando\n"
        "going_to\tme voy a acostar\tte vas a acostar\tse va a acostar\tnos vamos a acostar"
        "\tte vas a acostar\tse van a acostar\n"
        "\n");
}

// The "se" is cut by complete_infinitive as often as it comes and written back once, so irsese
// shrinks to ir and prints irse. An i after a, e or o before the final r becomes í: in sonreir the
// letter before the i is e, hence sonreír. Ñ (0xD1) is lowered to ñ (0xF1) by the same step of
// 0x20 as A to a.
TEST(Conjugate, VerbLineShowsTheCompletedInfinitive) {
    struct {
        const char* typed;
        const char* verb;
        // An empty string expects the meaning row to be present with nothing after its TAB.
        const char* meaning;
    } cases[] = {
        {"reirse", "reírse", "laugh"},  // the pronominal verb's meaning
        {"OIR", "oír", "hear"},
        {"sonreir", "sonreír", "smile"},
        {"irse", "irse", "leave"},
        {"irsese", "irse", "leave"},
        {"tenerse", "tenerse", ""},  // none known: never the plain verb's
        {"componer", "componer", "compose"},
        {"ÑOÑAR", "ñoñar", ""},
        {"abcdefghijklmnoar", "abcdefghijklmnoar", ""},  // 17 letters
    };
    for (auto& c : cases) {
        EXPECT_EQ(line(c.typed, "verb"), c.verb) << c.typed;
        EXPECT_EQ(line(c.typed, "meaning"), c.meaning) << c.typed;
    }
}

// Two stages refuse: entry_text for bad UTF-8, foreign characters and an 18th letter,
// complete_infinitive for the shape of the word. In huír the letter before the í is u, so the rule
// for -aír, -eír and -oír does not apply, and í is no theme vowel. The word se already fails as a
// two-letter word that does not begin with i.
TEST(Conjugate, RejectsWhatTheVerbEntryWouldNot) {
    // Some literals are split after a hex escape because the escape takes as many hex digits as
    // follow: "\x81ar" would read the a as part of the number.
    const char* rejected[] = {
        "",        // empty: the drill would draw a verb
        "se",      // nothing left after the "se"
        "ar",      // ir is the only two-letter infinitive
        "hablax",  // not ending in r
        "hablor",  // next-to-last letter not a, e or i
        "huír",    // an accent the infinitive does not have
        "q\xcc\x81"
        "ar",                  // a mark no letter of the code page takes
        "habl4r",              // a digit
        "habl ar",             // a blank
        "hablar\n",            // a control character
        "garçar",              // a letter the editor cannot produce
        "abcdefghijklmnopar",  // 18 letters
        "habl\xff"
        "ar",        // not UTF-8
        "habl\xc3",  // a cut UTF-8 sequence
    };
    // An accepted verb prints at least its row names, so an empty string can only mean that no
    // table was given.
    for (const char* verb : rejected) EXPECT_EQ(table(verb), "") << verb;
}

// The accented spelling and decomposed text (NFD) are the same verb as the
// plain entry.
TEST(Conjugate, AccentedAndDecomposedSpellingsAreTheSameVerb) {
    // In the decomposed spellings the mark follows its letter: cc 81 is the acute, cc 83 the
    // tilde, cc 88 the diaeresis. entry_text joins letter and mark before it lowers capitals, so N
    // with a tilde becomes Ñ and then ñ.
    const struct {
        const char* typed;
        const char* as;
    } cases[] = {
        {"oír", "oir"},
        {"reírse", "reirse"},
        {"sonreír", "sonreir"},
        {"oi\xcc\x81r", "oir"},  // NFD oír
        {"son\xcc\x83"
         "ar",
         "soñar"},
        {"argu\xcc\x88ir", "argüir"},
        {"SON\xcc\x83"
         "AR",
         "soñar"},
    };
    for (const auto& c : cases) {
        // Needed beside the comparison below: two refused spellings would both give an empty
        // string and count as equal.
        EXPECT_NE(table(c.typed), "") << c.typed;
        EXPECT_EQ(table(c.typed), table(c.as)) << c.typed;
    }
}

// Whole verbs through the entry check and the analysis.  Expected forms:
// standard Spanish conjugation (vos: Rioplatense voseo).
TEST(Conjugate, WholeVerbs) {
    // Many rows stand for a rule that is easily upset by a change elsewhere: vio and dio have no
    // accent but the prefixed previó does, pon has none but compón does, bullir loses its i after
    // ll (bulló, bullera), and leer and huir take a y between vowels (leyó, huyendo).
    struct {
        const char* verb;
        // Name of the row to read. It does not hide the function line(), because the member is
        // reached only through c.
        const char* line;
        // With vos the second person plural cell holds the vos form: podemos podés pueden, where
        // the plain table has podéis.
        bool vos;
        // The cells as line() joins them, with the negative imperative behind "/no " where the
        // cell has one.
        const char* forms;
    } cases[] = {
        {"hablar", "present", true, "hablo hablas habla hablamos hablás hablan"},
        {"vivir", "present", true, "vivo vives vive vivimos vivís viven"},
        {"reir", "present", false, "río ríes ríe reímos reís ríen"},
        {"reir", "present_subjunctive", false, "ría rías ría riamos riais rían"},
        {"reir", "imperative", false, "ríe/no rías ría riamos reíd/no riais rían"},
        {"reir", "participles", false, "riendo reído"},
        {"poder", "present", true, "puedo puedes puede podemos podés pueden"},
        {"poder", "present_subjunctive", false, "pueda puedas pueda podamos podáis puedan"},
        {"poder", "imperative", false, "puede/no puedas pueda podamos poded/no podáis puedan"},
        {"poder", "participles", false, "pudiendo podido"},
        {"ir", "imperfect", false, "iba ibas iba íbamos ibais iban"},
        {"ir", "imperative", false, "ve/no vayas vaya vamos/no vayamos id/no vayáis vayan"},
        {"ir", "imperfect_subjunctive", false, "fuera fueras fuera fuéramos fuerais fueran"},
        {"ir", "participles", false, "yendo ido"},
        {"ser", "imperfect", false, "era eras era éramos erais eran"},
        {"ser", "preterite", true, "fui fuiste fue fuimos fuiste fueron"},
        {"ver", "imperfect", false, "veía veías veía veíamos veíais veían"},
        {"ver", "preterite", false, "vi viste vio vimos visteis vieron"},
        {"prever", "present", true, "preveo prevés prevé prevemos prevés prevén"},
        {"prever", "imperfect", false, "preveía preveías preveía preveíamos preveíais preveían"},
        {"prever", "preterite", false, "preví previste previó previmos previsteis previeron"},
        {"prever", "participles", false, "previendo previsto"},
        {"dar", "present", true, "doy das da damos das dan"},
        {"dar", "preterite", false, "di diste dio dimos disteis dieron"},
        {"dar", "present_subjunctive", true, "dé des dé demos des den"},
        {"dar", "imperative", false, "da/no des dé demos dad/no deis den"},
        {"dar", "imperative", true, "da/no des dé demos da/no des den"},
        {"fiar", "preterite", false, "fie fiaste fio fiamos fiasteis fiaron"},
        {"leer", "preterite", false, "leí leíste leyó leímos leísteis leyeron"},
        {"salir", "preterite", false, "salí saliste salió salimos salisteis salieron"},
        {"salir", "participles", false, "saliendo salido"},
        {"bullir", "preterite", false, "bullí bulliste bulló bullimos bullisteis bulleron"},
        {"bullir", "imperfect_subjunctive", false, "bullera bulleras bullera bulléramos bullerais bulleran"},
        {"hacer", "preterite", false, "hice hiciste hizo hicimos hicisteis hicieron"},
        {"deshacer", "participles", false, "deshaciendo deshecho"},
        {"decir", "preterite", false, "dije dijiste dijo dijimos dijisteis dijeron"},
        {"tener", "preterite", false, "tuve tuviste tuvo tuvimos tuvisteis tuvieron"},
        {"contener", "imperative", false,
         "contén/no contengas contenga contengamos contened/no contengáis contengan"},
        {"buscar", "imperative", false, "busca/no busques busque busquemos buscad/no busquéis busquen"},
        {"dormir", "present_subjunctive", false, "duerma duermas duerma durmamos durmáis duerman"},
        {"dormir", "participles", false, "durmiendo dormido"},
        {"estar", "present", false, "estoy estás está estamos estáis están"},
        {"estar", "imperative", false, "está/no estés esté estemos estad/no estéis estén"},
        {"estar", "imperfect_subjunctive", false,
         "estuviera estuvieras estuviera estuviéramos estuvierais estuvieran"},
        {"bendecir", "participles", false, "bendiciendo bendecido"},
        {"maldecir", "imperative", false,
         "maldice/no maldigas maldiga maldigamos maldecid/no maldigáis maldigan"},
        // The faults of the written rules, in their sound form.
        {"tejer", "preterite", false, "tejí tejiste tejió tejimos tejisteis tejieron"},
        {"crujir", "imperfect_subjunctive", false,
         "crujiera crujieras crujiera crujiéramos crujierais crujieran"},
        {"traer", "preterite", false, "traje trajiste trajo trajimos trajisteis trajeron"},
        {"conducir", "imperfect_subjunctive", false,
         "condujera condujeras condujera condujéramos condujerais condujeran"},
        {"desleir", "preterite", false, "desleí desleíste deslió desleímos desleísteis deslieron"},
        {"desleir", "imperfect_subjunctive", false,
         "desliera deslieras desliera desliéramos deslierais deslieran"},
        {"caer", "participles", false, "cayendo caído"},
        {"leer", "participles", false, "leyendo leído"},
        {"traer", "participles", false, "trayendo traído"},
        {"creer", "participles", false, "creyendo creído"},
        {"decaer", "participles", false, "decayendo decaído"},
        {"huir", "participles", false, "huyendo huido"},
        {"construir", "participles", false, "construyendo construido"},
        {"componer", "imperative", false,
         "compón/no compongas componga compongamos componed/no compongáis compongan"},
        {"abstener", "imperative", false,
         "abstén/no abstengas abstenga abstengamos abstened/no abstengáis abstengan"},
        {"prevenir", "imperative", true,
         "prevén/no prevengas prevenga prevengamos prevení/no prevengás prevengan"},
        {"poner", "imperative", false, "pon/no pongas ponga pongamos poned/no pongáis pongan"},
        {"eir", "participles", false, "iendo eído"},
        {"deseir", "imperfect_subjunctive", false, "desyera desyeras desyera desyéramos desyerais desyeran"},
    };
    // EXPECT goes on after a failure, so one run lists the forms that a changed rule has altered.
    for (auto& c : cases) EXPECT_EQ(line(c.verb, c.line, c.vos), c.forms) << c.verb << " " << c.line;
}

// What a screen form may hold: lower-case Spanish letters, 1 to 22 of them.
// Letters only, a word of at most 22 (and a pronoun or haber's form
// before it, a blank between).
bool is_form(const std::string& utf8) {
    // Converted first because code page 437 has one byte a letter: á is two bytes in UTF-8 but
    // counts once here.
    std::string text;
    if (!utf8_to_cp437(utf8, text) || text.empty() || text.size() > FORM_LETTERS) return false;
    // Letters in the current word, set back to zero at a blank.
    std::size_t word = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, ñ (164) would be negative and match none of the numbers below.
        const auto b = static_cast<unsigned char>(text[i]);
        // A blank passes only after a letter and before a further character. In "he hablado" it
        // comes after two letters and the count starts again; a leading, doubled or trailing blank
        // falls through to the letter test and fails there.
        if (b == ' ' && word > 0 && i + 1 < text.size()) {
            word = 0;
            continue;
        }
        // The numbers are á, é, í, ó, ú, ñ and ü in code page 437. The count goes up only for a
        // letter, so a 22nd letter passes and a 23rd fails.
        if (!((b >= 'a' && b <= 'z') || b == 160 || b == 130 || b == 161 || b == 162 || b == 163 ||
              b == 164 || b == 129) ||
            ++word > 22)
            return false;
    }
    return true;
}

// The shape of a table: the verb and meaning lines, then a line for each
// row of the tense table with its number of forms (every cell empty in a
// tense the verb lacks), then an empty line.
void expect_well_formed(const std::string& t, const std::string& verb) {
    // One expected row of a table.
    struct Line {
        std::string name;
        // Number of cells after the name; -1 marks the meaning, whose text is free and is not
        // tested as a form.
        int fields;
    };
    // Built once, from the same tenses array that conjugation_text loops over, so names, order and
    // cell counts follow a change to that array.
    static const std::vector<Line> lines = [] {
        // The infinitive is tested as a form too: 17 letters and a "se" would make 19, within the
        // 22 allowed to a word.
        std::vector<Line> l = {{"verb", 1}, {"meaning", -1}};
        for (const Tense& tense : tenses)
            l.push_back({std::string(tense.name), tense.end_cell - tense.first_cell});
        return l;
    }();
    std::size_t at = 0;
    for (const auto& l : lines) {
        const std::size_t end = t.find('\n', at);
        // A fatal assertion leaves the function at once, which is why it returns void; the code
        // below relies on end being a real position.
        ASSERT_NE(end, std::string::npos) << verb;
        std::vector<std::string> fields;
        // The <= keeps an empty last cell. In "meaning\t\n" the newline is at 8 and f reaches 8
        // after the TAB, so an empty second field is stored; with < it would be lost.
        for (std::size_t f = at; f <= end;) {
            // The next TAB may lie in a later row, or there may be none; the smaller of the two
            // positions stays within this row.
            const std::size_t stop = std::min(t.find('\t', f), end);
            fields.push_back(t.substr(f, stop - f));
            f = stop + 1;
        }
        ASSERT_EQ(fields[0], l.name) << verb;
        if (l.fields < 0) {
            ASSERT_EQ(fields.size(), 2u) << verb;
        } else {
            // One more than the cells, for the name in fields[0].
            ASSERT_EQ(fields.size(), static_cast<std::size_t>(l.fields) + 1) << verb << " " << l.name;
            // A tense the verb lacks has all its cells empty. A single empty cell among filled
            // ones is no such tense and fails in is_form.
            const bool lacking =
                std::all_of(fields.begin() + 1, fields.end(), [](const std::string& f) { return f.empty(); });
            for (std::size_t i = 1; i < fields.size() && !lacking; ++i) {
                std::string form = fields[i];
                if (l.name == "imperative") {
                    // In "habla/no hables" the mark is at 5, so the negative starts at 9 and the
                    // affirmative is cut to 5 letters. The negative has to be read first, since
                    // the cut drops it.
                    const std::size_t no = form.find("/no ");
                    if (no != std::string::npos) {
                        ASSERT_TRUE(is_form(form.substr(no + 4))) << verb << ": " << form;
                        form.resize(no);
                    }
                }
                ASSERT_TRUE(is_form(form)) << verb << " " << l.name << ": [" << form << "]";
            }
        }
        at = end + 1;
    }
    // Exactly one newline may remain, so an extra row at the end fails as surely as a missing
    // empty line.
    ASSERT_EQ(t.substr(at), "\n") << verb;
}

// The 9,605 infinitives of the word list, and variants of each: reflexive,
// prefixed, and lengthened to exactly 17 letters.
TEST(Conjugate, WholeWordList) {
    const std::vector<std::string> words = read_word_list();
    // Fatal, because with an empty or missing list the loop below would check nothing and still
    // pass.
    ASSERT_GT(words.size(), 5000u) << "word list " << word_list_path();

    // Sixteen letters, enough to bring even a one-letter word to 17. hablar has 6, so it takes the
    // first 11: reentreconthablar.
    const std::string padding = "reentrecontrades";
    for (const std::string& w : words) {
        // Its size gives the letters; the UTF-8 size would count ñ or í twice and make the padding
        // too short.
        std::string letters;
        ASSERT_TRUE(utf8_to_cp437(w, letters)) << w;
        const std::string padded =
            letters.size() < 17 ? cp437_to_utf8(padding.substr(0, 17 - letters.size())) + w : w;
        // The limit of 17 letters is tested before "se" is cut, so a 16-letter infinitive is taken
        // alone but refused with its "se", and long ones are refused with a prefix.
        for (const std::string& variant :
             {w, w + "se", w + "sese", "des" + w, "re" + w, "contra" + w, "in" + w, padded}) {
            // The analysis record and the table are kept from call to call, so switching vos for
            // the same verb would show a cell left over from the run before.
            for (bool vos : {false, true}) {
                const std::string t = table(variant.c_str(), vos);
                // Only the listed word itself must be accepted; a variant may be refused, for
                // instance for its length.
                if (variant == w) {
                    EXPECT_FALSE(t.empty()) << w;  // oír and sonreír as written too
                }
                if (t.empty()) continue;
                expect_well_formed(t, variant);
                // An ASSERT inside expect_well_formed ends only that function. Without this check
                // the loop would run on through the list and report fault after fault.
                if (HasFatalFailure()) return;
            }
        }
    }
}

}  // namespace

namespace {

// Every row of the pronominal meanings is a verb the entry takes with its
// "se", listed once, its meaning printed by --conjugate.
TEST(PronominalMeanings, AreOfVerbsTheEntryTakes) {
    // Guards against a table that is empty or cut short, for which the loop would have little to
    // check.
    ASSERT_GE(pronominal_meaning_count, 300u);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < pronominal_meaning_count; ++i) {
        const PronominalMeaning& row = pronominal_meanings[i];
        // insert() reports false for an infinitive already in the set, which catches a verb listed
        // twice.
        EXPECT_TRUE(seen.insert(row.infinitive).second) << row.infinitive;
        // The row must hold the infinitive as it is printed, with "se" and the completed accent:
        // reírse, as reirse would come back changed.
        EXPECT_EQ(line(row.infinitive, "verb"), row.infinitive);
        // The writer cuts a meaning at FORM_LETTERS bytes, so a longer one in the table fails
        // here.
        EXPECT_EQ(line(row.infinitive, "meaning"), row.meaning) << row.infinitive;
    }
}

}  // namespace
