/*
 * Pins the output of the tense builders to written-out Spanish rows, and checks the shape of the
 * tense table, the capacity of a form and the letter marks. Most cases go from a hand-filled
 * Record through check and forms to build_tense, so they test the builders without depending on
 * the verb analysis. The later row tests go through Analysed instead, which runs the real
 * analysis, and row_text, which builds each row with and without marks. Records and built cells
 * hold code page 437, one byte a letter: literals are converted on the way in, and most results
 * are turned back to UTF-8 before they are compared. The tests share no state, as each builds its
 * own records and forms.
 */
#include "tenses.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "accepted.h"
#include "cp437.h"
#include "verb_analysis.h"
#include "test_text.h"

namespace {

// A hand-filled record: by default what the analysis gives a verb that no
// table lists (every stem the plain stem, future stem = infinitive); the
// setters change the fields a case names.
struct Record {
    // Value-initialised, so what neither the constructor nor a setter fills stays empty: no
    // prefix, no strong preterite stem, no subjunctive stem, no participle of its own and no whole
    // form sets.
    VerbAnalysis v{};

    // Needs an infinitive of at least two letters; ir is the shortest and leaves an empty stem. An
    // irregular verb starts from the same regular defaults, and its case then replaces the fields
    // that differ.
    explicit Record(const char* infinitive) {
        const std::string inf = cp(infinitive);
        const char theme = theme_vowel_of(inf);
        // The cut counts bytes, so it has to follow the conversion. In code page 437 reír is four
        // bytes and leaves "re"; in UTF-8 the last two bytes would be the r and half of the í.
        const std::string stem = inf.substr(0, inf.size() - 2);
        v.infinitive = std::string_view(inf);
        v.theme_ending.push_back(theme).push_back('r');
        for (Field* field : {&v.stem, &v.present_stem, &v.gerund_stem}) *field = std::string_view(stem);
        // Put together from the stem and theme_ending rather than copied from the infinitive, so
        // an accent written on the infinitive's last vowel does not come along from the
        // infinitive's text.
        v.future_stem = std::string_view(stem + v.theme_ending.c_str());
        // Verbs in -er and -ir share the e: hablar gives habla, comer come and vivir vive.
        v.imperative_singular = std::string_view(stem + (theme == 'a' ? "a" : "e"));
    }
    // The prefix is kept apart from the infinitive, which is then the base verb alone:
    // Record("ocer").prefix("con") stands for conocer. The other stems and form sets are given
    // without it too, and the expected rows show it in front of each form.
    Record& prefix(const char* s) { return set(v.prefix, s); }
    // Also the default imperative_singular: present_stem + a or e.
    Record& present(const char* s) {
        set(v.present_stem, s);
        // Overwrites whatever imperative was there, so a chain that needs both must call present
        // before imperative, as the reír cases do. For poder, present("pued") leaves puede here.
        v.imperative_singular = v.present_stem;
        v.imperative_singular += v.theme_ending[0] == 'a' ? 'a' : 'e';
        return *this;
    }
    // This stem reaches beyond the gerund. With pid the cases expect pidió and pidieron in the
    // preterite, and with durm also durmamos and durmáis in the present subjunctive.
    Record& gerund(const char* s) { return set(v.gerund_stem, s); }
    // Written as it sounds before e, and respelled by the builders before a and o: tengu gives
    // tenga and also the first person tengo, ozqu gives ozco.
    Record& subjunctive(const char* s) { return set(v.subjunctive_stem, s); }
    // A strong stem takes unaccented endings in the first and third singular (hic: hice, hizo) and
    // is also the base of the imperfect subjunctive (tuv: tuviera).
    Record& strong(const char* s) { return set(v.strong_preterite_stem, s); }
    Record& future(const char* s) { return set(v.future_stem, s); }
    Record& imperative(const char* s) { return set(v.imperative_singular, s); }
    // Given without the prefix: dicho with pre is expected as predicho. With ben and mal the same
    // field is expected to give way to the regular bendecido and maldecido.
    Record& participle(const char* s) { return set(v.participle, s); }
    Record& present_forms(const char* words) { return set_forms(v.present_forms, words); }
    Record& preterite_forms(const char* words) { return set_forms(v.preterite_forms, words); }

private:
    // A field that cut its text would make a case test some other verb, so the overflow is
    // reported here, with the text that caused it. It is EXPECT because a fatal ASSERT can stand
    // only in a function returning void, and this one returns the record for chaining.
    Record& set(Field& field, const char* utf8) {
        field = std::string_view(cp(utf8));
        EXPECT_FALSE(field.overflowed()) << utf8;
        return *this;
    }
    // Takes the six forms in Person order with exactly one blank between them. For "veo vés ..."
    // the first blank is at 3, so the first word is [0, 3) and the next starts at 4. With fewer
    // than six words start would pass the end of the text, where substr throws; words after the
    // sixth are ignored.
    Record& set_forms(Field (&forms)[PERSON_COUNT], const char* words) {
        std::string all(words);
        std::size_t start = 0;
        for (int p = 0; p < PERSON_COUNT; ++p) {
            std::size_t end = all.find(' ', start);
            // The last word has no blank after it and runs to the end of the text.
            if (end == std::string::npos) end = all.size();
            set(forms[p], all.substr(start, end - start).c_str());
            start = end + 1;
        }
        return *this;
    }
};

// The rows of tenses[], by their menu keys.
enum TenseRow {
    // Each value is the character code of the key, so a row can be handed straight to tense_of_key
    // and printed as its key in a failure message. They name rows of the simple page; tests reach
    // compound rows by name.
    PRESENT = '1',
    FUTURE = '2',
    IMPERFECT = '3',
    PRETERITE = '4',
    PRESENT_SUBJ = '5',
    IMPERFECT_SUBJ = '6',
    CONDITIONAL = '7',
    IMPERATIVE = '8',
    PARTICIPLES = '9',
};

// A tense's cells in UTF-8, one blank between them; an imperative row as
// the screen shows it from column 9.
std::string forms(const VerbAnalysis& v, TenseRow row, bool vos) {
    const Tense* tense = tense_of_key(row);
    // A fatal assertion cannot be used in a function that returns a string, so the failure is
    // recorded here and the next line leaves before the null pointer is read.
    EXPECT_NE(tense, nullptr);
    if (!tense) return "";
    TenseForms f{};
    build_tense(*tense, v, vos, false, f);
    std::string out;
    // The row's own bounds decide how many cells are compared: six for a person tense, five for
    // the imperative, which starts at the second singular, and two for the participles.
    for (int i = tense->first_cell; i < tense->end_cell; ++i) {
        if (!out.empty()) out += ' ';
        out += cp437_to_utf8(f.cell[i].form);
        // Gives "habla/no hables", with no blank before the slash, so one cell stays together in
        // the expected text.
        if (f.cell[i].has_negative()) out += imperative_negation + cp437_to_utf8(f.cell[i].negative);
    }
    return out;
}

// Holds its record by value, so one record can serve several cases, as poder does below.
struct Case {
    Record record;
    TenseRow tense;
    bool vos;
    const char* expected;
};

// Compares a whole row as one string, so a failure shows the wrong person beside its neighbours. A
// failed case does not stop those after it, and its message names the verb and row, for instance
// "con+tener tense 7".
void check(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(forms(c.record.v, c.tense, c.vos), c.expected)
            << cp437_to_utf8(c.record.v.prefix) << "+" << cp437_to_utf8(c.record.v.infinitive) << " tense "
            << static_cast<char>(c.tense) << (c.vos ? " vos" : "");
}

// Names for the vos column of the case tables. In a VOS row the second plural cell holds the vos
// form (hablás for habláis), while the second singular keeps the tú form.
constexpr bool VOS = true;
constexpr bool PLAIN = false;

// Expected forms: standard Spanish conjugation (vos: Rioplatense voseo).
TEST(IndicativeTenses, WorkedExamples) {
    // The verbs are picked by the spelling rule they exercise. Fie and fio go without an accent as
    // single syllables, while confié and confió take one, so the prefix has to count. Between
    // vowels the i of the ending turns into y (leyó, oyeron), and after ll or ñ it drops out
    // (bulló, bruñeron). The vos row of ser supplies fuiste in its fifth word because a whole form
    // set is taken as it stands.
    check({
        {Record("hablar"), PRESENT, PLAIN, "hablo hablas habla hablamos habláis hablan"},
        {Record("hablar"), PRESENT, VOS, "hablo hablas habla hablamos hablás hablan"},
        {Record("hablar"), FUTURE, PLAIN, "hablaré hablarás hablará hablaremos hablaréis hablarán"},
        {Record("hablar"), FUTURE, VOS, "hablaré hablarás hablará hablaremos hablarás hablarán"},
        {Record("hablar"), IMPERFECT, PLAIN, "hablaba hablabas hablaba hablábamos hablabais hablaban"},
        {Record("hablar"), IMPERFECT, VOS, "hablaba hablabas hablaba hablábamos hablabas hablaban"},
        {Record("hablar"), PRETERITE, PLAIN, "hablé hablaste habló hablamos hablasteis hablaron"},
        {Record("hablar"), PRETERITE, VOS, "hablé hablaste habló hablamos hablaste hablaron"},
        {Record("hablar"), CONDITIONAL, PLAIN,
         "hablaría hablarías hablaría hablaríamos hablaríais hablarían"},
        {Record("hablar"), CONDITIONAL, VOS, "hablaría hablarías hablaría hablaríamos hablarías hablarían"},
        {Record("vivir"), PRESENT, PLAIN, "vivo vives vive vivimos vivís viven"},
        {Record("vivir"), PRESENT, VOS, "vivo vives vive vivimos vivís viven"},
        {Record("reír").present("rí"), PRESENT, PLAIN, "río ríes ríe reímos reís ríen"},
        {Record("poder").present("pued"), PRESENT, PLAIN, "puedo puedes puede podemos podéis pueden"},
        {Record("poder").present("pued"), PRESENT, VOS, "puedo puedes puede podemos podés pueden"},
        {Record("tener").present("tien").subjunctive("tengu"), PRESENT, PLAIN,
         "tengo tienes tiene tenemos tenéis tienen"},
        {Record("ocer").prefix("con").subjunctive("ozqu"), PRESENT, PLAIN,
         "conozco conoces conoce conocemos conocéis conocen"},
        {Record("vencer"), PRESENT, PLAIN, "venzo vences vence vencemos vencéis vencen"},
        {Record("ir"), IMPERFECT, PLAIN, "iba ibas iba íbamos ibais iban"},
        {Record("ir"), IMPERFECT, VOS, "iba ibas iba íbamos ibas iban"},
        {Record("ser"), IMPERFECT, PLAIN, "era eras era éramos erais eran"},
        {Record("ver"), IMPERFECT, PLAIN, "veía veías veía veíamos veíais veían"},
        {Record("ver").prefix("pre"), IMPERFECT, PLAIN,
         "preveía preveías preveía preveíamos preveíais preveían"},
        {Record("comer"), IMPERFECT, PLAIN, "comía comías comía comíamos comíais comían"},
        {Record("dar"), PRETERITE, PLAIN, "di diste dio dimos disteis dieron"},
        {Record("ver"), PRETERITE, PLAIN, "vi viste vio vimos visteis vieron"},
        {Record("ver").prefix("pre"), PRETERITE, PLAIN,
         "preví previste previó previmos previsteis previeron"},
        {Record("fiar"), PRETERITE, PLAIN, "fie fiaste fio fiamos fiasteis fiaron"},
        {Record("fiar").prefix("con"), PRETERITE, PLAIN,
         "confié confiaste confió confiamos confiasteis confiaron"},
        {Record("criar"), PRETERITE, PLAIN, "crie criaste crio criamos criasteis criaron"},
        {Record("reír").gerund("r"), PRETERITE, PLAIN, "reí reíste rio reímos reísteis rieron"},
        {Record("leer"), PRETERITE, PLAIN, "leí leíste leyó leímos leísteis leyeron"},
        {Record("oír").gerund("o"), PRETERITE, PLAIN, "oí oíste oyó oímos oísteis oyeron"},
        {Record("salir"), PRETERITE, PLAIN, "salí saliste salió salimos salisteis salieron"},
        {Record("bullir"), PRETERITE, PLAIN, "bullí bulliste bulló bullimos bullisteis bulleron"},
        {Record("bruñir"), PRETERITE, PLAIN, "bruñí bruñiste bruñó bruñimos bruñisteis bruñeron"},
        {Record("huir").gerund("huy"), PRETERITE, PLAIN, "hui huiste huyó huimos huisteis huyeron"},
        {Record("pedir").gerund("pid"), PRETERITE, PLAIN, "pedí pediste pidió pedimos pedisteis pidieron"},
        {Record("buscar"), PRETERITE, PLAIN, "busqué buscaste buscó buscamos buscasteis buscaron"},
        {Record("hacer").strong("hic"), PRETERITE, PLAIN, "hice hiciste hizo hicimos hicisteis hicieron"},
        {Record("decir").strong("dij"), PRETERITE, PLAIN, "dije dijiste dijo dijimos dijisteis dijeron"},
        {Record("tener").strong("tuv"), PRETERITE, VOS, "tuve tuviste tuvo tuvimos tuviste tuvieron"},
        {Record("andar").strong("anduv"), PRETERITE, PLAIN,
         "anduve anduviste anduvo anduvimos anduvisteis anduvieron"},
        {Record("tener").future("tendr"), FUTURE, PLAIN, "tendré tendrás tendrá tendremos tendréis tendrán"},
        {Record("tener").prefix("con").future("tendr"), CONDITIONAL, PLAIN,
         "contendría contendrías contendría contendríamos contendríais contendrían"},
        // Whole form sets, prefix in front.
        {Record("ver").prefix("pre").present_forms("veo vés vé vemos véis vén"), PRESENT, PLAIN,
         "preveo prevés prevé prevemos prevéis prevén"},
        {Record("ser").preterite_forms("fui fuiste fue fuimos fuiste fueron"), PRETERITE, VOS,
         "fui fuiste fue fuimos fuiste fueron"},
    });
}

// Covers the tenses that lean on other fields of the record. The ir and ser cases fill in the
// preterite forms and expect fuera and fuéramos, so the imperfect subjunctive has to follow that
// set. Strong estuv changes estuviera but must leave esté and estemos alone. The imperative takes
// its negatives and most other persons from the present subjunctive, and ir alone has a negative
// in the first plural (vamos/no vayamos).
TEST(SubjunctiveImperativeParticiples, WorkedExamples) {
    check({
        {Record("hablar"), PRESENT_SUBJ, PLAIN, "hable hables hable hablemos habléis hablen"},
        {Record("hablar"), PRESENT_SUBJ, VOS, "hable hables hable hablemos hablés hablen"},
        {Record("hablar"), IMPERFECT_SUBJ, PLAIN, "hablara hablaras hablara habláramos hablarais hablaran"},
        {Record("hablar"), IMPERFECT_SUBJ, VOS, "hablara hablaras hablara habláramos hablaras hablaran"},
        {Record("hablar"), PARTICIPLES, PLAIN, "hablando hablado"},
        {Record("hablar"), IMPERATIVE, PLAIN, "habla/no hables hable hablemos hablad/no habléis hablen"},
        {Record("hablar"), IMPERATIVE, VOS, "habla/no hables hable hablemos hablá/no hablés hablen"},
        {Record("comer"), IMPERATIVE, VOS, "come/no comas coma comamos comé/no comás coman"},
        {Record("vivir"), IMPERATIVE, VOS, "vive/no vivas viva vivamos viví/no vivás vivan"},
        {Record("buscar"), PRESENT_SUBJ, PLAIN, "busque busques busque busquemos busquéis busquen"},
        {Record("buscar"), IMPERATIVE, PLAIN, "busca/no busques busque busquemos buscad/no busquéis busquen"},
        {Record("dormir").present("duerm").gerund("durm"), PRESENT_SUBJ, PLAIN,
         "duerma duermas duerma durmamos durmáis duerman"},
        {Record("dormir").present("duerm").gerund("durm"), PARTICIPLES, PLAIN, "durmiendo dormido"},
        {Record("reír").present("rí").gerund("r"), PRESENT_SUBJ, PLAIN, "ría rías ría riamos riais rían"},
        {Record("reír").present("rí").gerund("r"), IMPERFECT_SUBJ, PLAIN,
         "riera rieras riera riéramos rierais rieran"},
        {Record("reír").present("rí").gerund("r"), PARTICIPLES, PLAIN, "riendo reído"},
        {Record("reír").present("rí").gerund("r").imperative("ríe"), IMPERATIVE, PLAIN,
         "ríe/no rías ría riamos reíd/no riais rían"},
        {Record("reír").present("rí").gerund("r").imperative("ríe"), IMPERATIVE, VOS,
         "ríe/no rías ría riamos reí/no rias rían"},
        {Record("tener").subjunctive("tengu"), PRESENT_SUBJ, PLAIN,
         "tenga tengas tenga tengamos tengáis tengan"},
        {Record("tener").strong("tuv"), IMPERFECT_SUBJ, PLAIN,
         "tuviera tuvieras tuviera tuviéramos tuvierais tuvieran"},
        {Record("tener").subjunctive("tengu").imperative("ten"), IMPERATIVE, PLAIN,
         "ten/no tengas tenga tengamos tened/no tengáis tengan"},
        {Record("salir"), IMPERFECT_SUBJ, PLAIN, "saliera salieras saliera saliéramos salierais salieran"},
        {Record("salir"), PARTICIPLES, PLAIN, "saliendo salido"},
        {Record("bullir"), IMPERFECT_SUBJ, PLAIN, "bullera bulleras bullera bulléramos bullerais bulleran"},
        {Record("bullir"), PARTICIPLES, PLAIN, "bullendo bullido"},
        {Record("dar"), PRESENT_SUBJ, PLAIN, "dé des dé demos deis den"},
        {Record("dar"), PRESENT_SUBJ, VOS, "dé des dé demos des den"},
        {Record("dar"), IMPERFECT_SUBJ, PLAIN, "diera dieras diera diéramos dierais dieran"},
        {Record("dar"), IMPERATIVE, PLAIN, "da/no des dé demos dad/no deis den"},
        {Record("dar"), IMPERATIVE, VOS, "da/no des dé demos da/no des den"},
        {Record("estar").strong("estuv").imperative("está"), PRESENT_SUBJ, PLAIN,
         "esté estés esté estemos estéis estén"},
        {Record("estar").strong("estuv").imperative("está"), IMPERFECT_SUBJ, PLAIN,
         "estuviera estuvieras estuviera estuviéramos estuvierais estuvieran"},
        {Record("estar").strong("estuv").imperative("está"), IMPERATIVE, PLAIN,
         "está/no estés esté estemos estad/no estéis estén"},
        {Record("estar").strong("estuv").imperative("está"), IMPERATIVE, VOS,
         "está/no estés esté estemos está/no estés estén"},
        {Record("andar").strong("anduv"), IMPERFECT_SUBJ, PLAIN,
         "anduviera anduvieras anduviera anduviéramos anduvierais anduvieran"},
        {Record("ir").preterite_forms("fui fuiste fue fuimos fuisteis fueron"), IMPERFECT_SUBJ, PLAIN,
         "fuera fueras fuera fuéramos fuerais fueran"},
        {Record("ser").preterite_forms("fui fuiste fue fuimos fuisteis fueron"), IMPERFECT_SUBJ, PLAIN,
         "fuera fueras fuera fuéramos fuerais fueran"},
        {Record("ir"), PARTICIPLES, PLAIN, "yendo ido"},
        {Record("ir").subjunctive("vay").imperative("ve"), IMPERATIVE, PLAIN,
         "ve/no vayas vaya vamos/no vayamos id/no vayáis vayan"},
        {Record("ser").subjunctive("se").imperative("sé"), IMPERATIVE, PLAIN,
         "sé/no seas sea seamos sed/no seáis sean"},
        {Record("decir").prefix("ben").gerund("dic").participle("dicho"), PARTICIPLES, PLAIN,
         "bendiciendo bendecido"},
        {Record("decir").prefix("mal").gerund("dic").participle("dicho"), PARTICIPLES, PLAIN,
         "maldiciendo maldecido"},
        {Record("decir").prefix("pre").gerund("dic").participle("dicho"), PARTICIPLES, PLAIN,
         "prediciendo predicho"},
        {Record("hacer").prefix("des").participle("hecho"), PARTICIPLES, PLAIN, "deshaciendo deshecho"},
        {Record("leer"), PARTICIPLES, PLAIN, "leyendo leído"},
        {Record("oír").gerund("o"), PARTICIPLES, PLAIN, "oyendo oído"},
        {Record("huir").gerund("huy"), PARTICIPLES, PLAIN, "huyendo huido"},
        {Record("bruñir"), PARTICIPLES, PLAIN, "bruñendo bruñido"},
        {Record("poder").gerund("pud"), PARTICIPLES, PLAIN, "pudiendo podido"},
    });
}

// Faults of the written rules, built in their sound form.
TEST(TenseFaults, JTakesNoLinkingLetterOnlyAfterAStrongStem) {
    // A j before the ending is not enough to drop the i. The regular stem tej keeps it (tej +
    // ieron: tejieron), while the strong stem traj loses it (traj + eron: trajeron), and the
    // imperfect subjunctive follows suit (tejiera, trajera).
    check({
        {Record("tejer"), PRETERITE, PLAIN, "tejí tejiste tejió tejimos tejisteis tejieron"},
        {Record("tejer"), IMPERFECT_SUBJ, PLAIN, "tejiera tejieras tejiera tejiéramos tejierais tejieran"},
        {Record("crujir"), PRETERITE, PLAIN, "crují crujiste crujió crujimos crujisteis crujieron"},
        {Record("traer").strong("traj"), PRETERITE, PLAIN,
         "traje trajiste trajo trajimos trajisteis trajeron"},
        {Record("traer").strong("traj"), IMPERFECT_SUBJ, PLAIN,
         "trajera trajeras trajera trajéramos trajerais trajeran"},
        {Record("ducir").prefix("con").strong("duj"), PRETERITE, PLAIN,
         "conduje condujiste condujo condujimos condujisteis condujeron"},
        {Record("decir").strong("dij"), IMPERFECT_SUBJ, PLAIN,
         "dijera dijeras dijera dijéramos dijerais dijeran"},
    });
}

// The ll that swallows the i may lie across the seam. The l of mal and the l of lir make malló,
// just as the ll inside llir makes zambulló. In desleír the l follows an s, so deslió keeps its i.
// Looking at the base alone would miss the first case.
TEST(TenseFaults, DoubleLIsReadOnPrefixAndBase) {
    check({
        {Record("leír").prefix("des").gerund("l"), PRETERITE, PLAIN,
         "desleí desleíste deslió desleímos desleísteis deslieron"},
        {Record("leír").prefix("des").gerund("l"), IMPERFECT_SUBJ, PLAIN,
         "desliera deslieras desliera desliéramos deslierais deslieran"},
        {Record("lir").prefix("mal"), PRETERITE, PLAIN, "mallí malliste malló mallimos mallisteis malleron"},
        {Record("lir").prefix("mal"), IMPERFECT_SUBJ, PLAIN,
         "mallera malleras mallera malléramos mallerais malleran"},
        {Record("llir").prefix("zambu"), PRETERITE, PLAIN,
         "zambullí zambulliste zambulló zambullimos zambullisteis zambulleron"},
    });
}

// After a stem in a or e the ending needs its accent to keep two syllables (ca + ido: caído).
// After u it stays plain (huido, construido), as it does after a consonant (comido).
TEST(TenseFaults, ParticipleAccentAfterAStrongVowel) {
    check({
        {Record("caer"), PARTICIPLES, PLAIN, "cayendo caído"},
        {Record("leer"), PARTICIPLES, PLAIN, "leyendo leído"},
        {Record("traer"), PARTICIPLES, PLAIN, "trayendo traído"},
        {Record("creer"), PARTICIPLES, PLAIN, "creyendo creído"},
        {Record("caer").prefix("de"), PARTICIPLES, PLAIN, "decayendo decaído"},
        {Record("huir").gerund("huy"), PARTICIPLES, PLAIN, "huyendo huido"},
        {Record("struir").prefix("con").gerund("struy"), PARTICIPLES, PLAIN, "construyendo construido"},
        {Record("comer"), PARTICIPLES, PLAIN, "comiendo comido"},
    });
}

TEST(TenseFaults, PoderKeepsItsStemInThePlainSubjunctivePersons) {
    // The setters return a reference to the temporary record, so it is copied into a named object
    // here; binding a reference to the chain's result would leave it dangling.
    const Record poder = Record("poder").present("pued").gerund("pud");
    // The first and second plural are where the verbs part. The -ir verbs take the gerund stem
    // there (durmamos, sintáis), but poder, an -er verb, keeps its plain stem although its gerund
    // stem is pud: podamos, not pudamos. The other persons use the present stem in both groups
    // (pueda, duerma).
    check({
        {poder, PRESENT_SUBJ, PLAIN, "pueda puedas pueda podamos podáis puedan"},
        {poder, IMPERATIVE, PLAIN, "puede/no puedas pueda podamos poded/no podáis puedan"},
        {poder, IMPERATIVE, VOS, "puede/no puedas pueda podamos podé/no podás puedan"},
        {Record("dormir").present("duerm").gerund("durm"), IMPERATIVE, PLAIN,
         "duerme/no duermas duerma durmamos dormid/no durmáis duerman"},
        {Record("pedir").present("pid").gerund("pid"), PRESENT_SUBJ, PLAIN,
         "pida pidas pida pidamos pidáis pidan"},
        {Record("sentir").present("sient").gerund("sint"), PRESENT_SUBJ, PLAIN,
         "sienta sientas sienta sintamos sintáis sientan"},
        {Record("huir").present("huy").gerund("huy"), PRESENT_SUBJ, PLAIN,
         "huya huyas huya huyamos huyáis huyan"},
    });
}

// The accent depends on the whole word, prefix included. Con + ten has two syllables and ends in
// n, so it becomes contén; ten alone has one syllable and stays bare. Compon shows the same with
// the prefix already inside the base. Deshaz and sobresal end in z and l and need no accent.
TEST(TenseFaults, ImperativeSingularInNTakesTheAccent) {
    // The deduced return type is a plain Record, so the result is copied out before the temporary
    // at the head of the chain is destroyed.
    auto with = [](const char* infinitive, const char* prefix, const char* imperative) {
        return Record(infinitive).prefix(prefix).imperative(imperative);
    };
    struct {
        Record record;
        const char* expected;
    } cases[] = {
        {with("componer", "", "compon"), "compón"},  {with("tener", "con", "ten"), "contén"},
        {with("bstener", "a", "bsten"), "abstén"},   {with("tener", "de", "ten"), "detén"},
        {with("venir", "pre", "ven"), "prevén"},     {with("poner", "o", "pon"), "opón"},
        {with("tener", "", "ten"), "ten"},           {with("poner", "", "pon"), "pon"},
        {with("venir", "", "ven"), "ven"},           {with("hacer", "des", "haz"), "deshaz"},
        {with("salir", "sobre", "sal"), "sobresal"},
    };
    for (auto& c : cases) {
        TenseForms imp{};
        build_tense(*tense_of_key(IMPERATIVE), c.record.v, false, false, imp);
        // Compares this one cell rather than the row: the cases set nothing but the imperative, so
        // the other persons would come from default stems that are not the verb's real ones.
        EXPECT_EQ(cp437_to_utf8(imp.cell[SECOND_SINGULAR].form), c.expected);
    }
}

TEST(TenseFaults, EmptyGerundStemIsNeverReadOutside) {
    // eír (typed eir) and deseír: stem e, gerund_stem empty.
    const Record eir = Record("eír").present("í").gerund("");
    // With an empty gerund stem there is no last letter for the spelling rules to look at, and the
    // ending stands first in the word or right after the prefix. The preterite and imperfect
    // subjunctive then start with y (yeron, yera), while the gerund keeps its i (iendo, desiendo).
    // The verb ir also has an empty gerund stem in its record, yet is expected as yendo in the
    // earlier test.
    check({
        {eir, PARTICIPLES, PLAIN, "iendo eído"},
        {eir, IMPERFECT_SUBJ, PLAIN, "yera yeras yera yéramos yerais yeran"},
        {eir, PRETERITE, PLAIN, "eí eíste yó eímos eísteis yeron"},
        {Record("eír").prefix("des").present("í").gerund(""), PARTICIPLES, PLAIN, "desiendo deseído"},
    });
}

// The 1sg row is written apart; the rows with "/no " are 2sg and 2pl.
TEST(Imperative, RowShape) {
    TenseForms imp{};
    build_tense(*tense_of_key(IMPERATIVE), Record("hablar").v, false, false, imp);
    EXPECT_EQ(imp.cell[FIRST_SINGULAR].form, "");
    EXPECT_FALSE(imp.cell[FIRST_SINGULAR].has_negative());
    // Holds for hablar and other ordinary verbs; ir would fail at the first plural, where it has a
    // negative too.
    for (int p = 1; p < PERSON_COUNT; ++p)
        EXPECT_EQ(imp.cell[p].has_negative(), p == SECOND_SINGULAR || p == SECOND_PLURAL) << p;
    EXPECT_EQ(cp437_to_utf8(imperative_none), "────");
}

// Each page of the menu keys its tenses from 1 in order, each titled but
// the participles; a key names one tense of a page.
TEST(TenseTable, KeysTitlesAndCells) {
    // One counter per page, holding the key its next row must have. Rows of different pages could
    // be mixed in the table, but within a page the keys must run on without a gap.
    int next_key[MENU_PAGES] = {'1', '1', '1'};
    for (const Tense& t : tenses) {
        // These two are fatal because the page indexes next_key just below; a page out of range
        // has to stop the test before that.
        ASSERT_GE(t.menu_page, 0);
        ASSERT_LT(t.menu_page, MENU_PAGES);
        EXPECT_EQ(t.menu_key, next_key[t.menu_page]++) << t.name;
        // Compares addresses, so t must be a reference into the table. The lookups return the
        // first match, hence a repeated key or name would yield the earlier row and fail here for
        // the later one.
        EXPECT_EQ(tense_of_key(t.menu_page, t.menu_key), &t);
        EXPECT_EQ(tense_named(t.name), &t);
        EXPECT_EQ(t.title.empty(), t.layout == TenseLayout::PARTICIPLES) << t.name;
        // Ties the two ways of telling a compound row apart: a row has an auxiliary exactly when
        // it is off the simple page.
        EXPECT_EQ(t.auxiliary.any(), t.menu_page != SIMPLE_PAGE) << t.name;
        EXPECT_LT(t.first_cell, t.end_cell);
        EXPECT_LE(t.end_cell, PERSON_COUNT);
    }
    // After the loop each counter stands one past its page's last key, so these lines fix the page
    // sizes at 9, 7 and 3. A new row needs its number changed here.
    EXPECT_EQ(next_key[SIMPLE_PAGE], '1' + 9);
    EXPECT_EQ(next_key[COMPOUND_PAGE], '1' + 7);
    EXPECT_EQ(next_key[PROGRESSIVE_PAGE], '1' + 3);
    for (int page = 0; page < MENU_PAGES; ++page) EXPECT_FALSE(menu_page_names[page].empty());
    EXPECT_EQ(tense_of_key('0'), nullptr);
    EXPECT_EQ(tense_of_key('?'), nullptr);
    // Key 8 exists on the simple page, so this shows that the page takes part in the lookup.
    EXPECT_EQ(tense_of_key(COMPOUND_PAGE, '8'), nullptr);
}

// The longest forms of a 17-letter infinitive fit whole; a record beyond
// any real verb is cut at the form's capacity, not written past it.
TEST(FormText, LongestFormsFitAndOverlongFieldsAreCut) {
    // With no prefix, the 17 letters of the future stem and the 5 of "íamos" make 22, well inside
    // the 47 of FORM_LETTERS.
    Record longest("abcdefghijklmnoar");  // 17 letters
    Conjugation c{};
    build_all(longest.v, false, c);
    // Conjugation keeps its tenses in the order of tenses[], so a row's distance from the start of
    // the table is also its index in the result.
    const TenseForms& conditional = c.tense[tense_of_key(CONDITIONAL) - tenses];
    EXPECT_EQ(conditional.cell[FIRST_PLURAL].form, cp("abcdefghijklmnoaríamos"));
    EXPECT_FALSE(conditional.cell[FIRST_PLURAL].form.overflowed());

    VerbAnalysis huge{};
    // Fills a field to exactly its capacity, so each field is whole by itself and the excess
    // arises when the builders join several of them.
    const std::string full(FIELD_LETTERS, 'c');
    for (Field* field :
         {&huge.infinitive, &huge.stem, &huge.prefix, &huge.gerund_stem, &huge.participle, &huge.future_stem,
          &huge.subjunctive_stem, &huge.present_stem, &huge.imperative_singular, &huge.strong_preterite_stem})
        *field = std::string_view(full);
    // The two arrays decay to pointers to their first element, so the loop writes into the record
    // itself and not into copies.
    for (auto* set : {huge.present_forms, huge.preterite_forms})
        for (int p = 0; p < PERSON_COUNT; ++p) set[p] = std::string_view(full);
    for (char theme : {'a', 'e', 'i'}) {
        // Cleared first because push_back appends; otherwise the second round would hold the
        // endings of both verbs.
        huge.theme_ending.clear().push_back(theme).push_back('r');
        for (bool vos : {false, true})
            for (bool reflexive : {false, true}) {
                // Runs 12 times, for three endings with and without vos and with and without a
                // pronoun, and fills the cells of every row each time.
                build_all(huge, vos, c, reflexive);
                for (const TenseForms& t : c.tense)
                    for (const TenseCell& cell : t.cell) {
                        EXPECT_LE(cell.form.size(), FORM_LETTERS);
                        EXPECT_LE(cell.negative.size(), FORM_LETTERS);
                    }
                // The bounds above would also hold for empty cells. Equality shows that the text
                // was cut at the limit and that the letters before it were kept.
                EXPECT_EQ(c.tense[tense_of_key(FUTURE) - tenses].cell[0].form.size(), FORM_LETTERS);
                // The compound's turn: "nos hubiéramos " takes 15 of the 47 letters when
                // reflexive, 11 without the pronoun, and the prefix and participle must fill the
                // rest up to the limit.
                EXPECT_EQ(
                    c.tense[tense_named("pluperfect_subjunctive") - tenses].cell[FIRST_PLURAL].form.size(),
                    FORM_LETTERS);
            }
    }
}


// ---- A row is its whole behaviour ----

// A verb as the entry takes it: "acostarse" is acostar, pronominal.
struct Analysed {
    VerbAnalysis v;
    bool reflexive = false;
    // The vos flag has to match the one later given to the builders, since the analysis already
    // puts vos values into the form sets.
    explicit Analysed(const char* utf8, bool vos = false) {
        std::string word = cp(utf8);
        reflexive = word.ends_with("se");
        // The pronoun comes off before the analysis, which is given the bare infinitive: acostarse
        // is cut to acostar and reflexive remembers the rest.
        if (reflexive) word.resize(word.size() - 2);
        start_analysis(v, word, theme_vowel_of(word));
        analyse_verb(v, vos);
    }
};

// A row's cells and their marks, UTF-8, a blank between cells.
struct RowText {
    // Marks have one character a letter while forms is UTF-8, so positions in the two agree only
    // up to the first accented letter.
    std::string forms, marks;
};
// Builds the row twice, with and without marks, and expects equal forms, so each test that uses it
// also checks that the two entry points agree.
RowText row_text(const Tense& tense, const char* verb, bool vos) {
    const Analysed a(verb, vos);
    TenseForms plain{}, marked{};
    TenseSpans spans{};
    build_tense(tense, a.v, vos, a.reflexive, plain);
    build_tense_spans(tense, a.v, vos, a.reflexive, marked, spans);
    RowText out;
    for (int c = tense.first_cell; c < tense.end_cell; ++c) {
        EXPECT_EQ(plain.cell[c].form, marked.cell[c].form) << verb << " " << tense.name << " " << c;
        // Both strings get their separator under the same condition, which keeps their cells in
        // step.
        if (!out.forms.empty()) out.forms += ' ', out.marks += ' ';
        out.forms += cp437_to_utf8(marked.cell[c].form);
        out.marks += std::string(spans.form[c].view());
    }
    return out;
}

// A row of an auxiliary the table does not have, in a copy of the table:
// its forms and marks, its pronoun in both places, with no other code.
TEST(TenseRows, AnyAuxiliaryIsARow) {
    // clang-format off
    constexpr Tense recent_past{COMPOUND_PAGE, '8', "Recent Past", "RECENT PAST", "recent_past",
        TenseLayout::PERSONS, 0, PERSON_COUNT, SimpleTense::PRESENT, SECOND_PLURAL, TuInVos::NONE, false,
        Auxiliary{"acabar", "de", MainForm::INFINITIVE}};
    // Sets an irregular auxiliary in a tense other than the present, so its own forms (anduve,
    // anduvieron) must come from conjugating andar, and a main verb whose gerund changes its stem.
    constexpr Tense kept_asking{COMPOUND_PAGE, '9', "Kept Asking", "KEPT ASKING", "kept_asking",
        TenseLayout::PERSONS, 0, PERSON_COUNT, SimpleTense::PRETERITE, SECOND_PLURAL, TuInVos::NONE, false,
        Auxiliary{"andar", "", MainForm::PRESENT_PARTICIPLE}};
    // clang-format on
    std::array<Tense, TENSE_COUNT + 2> table{};
    // The added rows follow the 19 of the table, at TENSE_COUNT and TENSE_COUNT + 1. They are
    // passed by reference, as tense_named and tense_of_key search the original table and would not
    // find them.
    std::copy(std::begin(tenses), std::end(tenses), table.begin());
    table[TENSE_COUNT] = recent_past;
    table[TENSE_COUNT + 1] = kept_asking;

    const RowText deshacer = row_text(table[TENSE_COUNT], "deshacer", false);
    EXPECT_EQ(deshacer.forms,
              "acabo de deshacer acabas de deshacer acaba de deshacer acabamos de deshacer "
              "acabáis de deshacer acaban de deshacer");
    // Nine dots for "acabo de ", blanks included, then ppp for des and five dots for hacer: 17
    // marks for 17 letters.
    EXPECT_EQ(deshacer.marks.substr(0, 17), ".........ppp.....");
    // In vos mode it is the auxiliary that changes, as the infinitive has no person.
    EXPECT_NE(row_text(table[TENSE_COUNT], "hablar", true).forms.find("acabás de hablar"), std::string::npos);
    EXPECT_EQ(row_text(table[TENSE_COUNT + 1], "pedir", false).forms.substr(0, 30),
              "anduve pidiendo anduviste pidi");
    // Seven dots cover "anduve " and one the p; the s is the i that replaced the e of pedir, six
    // dots cover "diendo", and the blank ends the cell.
    EXPECT_EQ(row_text(table[TENSE_COUNT + 1], "pedir", false).marks.substr(0, 16), "........s...... ");
    EXPECT_EQ(row_text(table[TENSE_COUNT], "acostarse", false).forms.substr(0, 19), "me acabo de acostar");

    const Analysed acostarse("acostarse");
    AcceptedForms taken;
    accepted_forms(acostarse.v, false, table[TENSE_COUNT], FIRST_SINGULAR, false, taken, true);
    EXPECT_TRUE(taken.has(cp("me acabo de acostar")));
    EXPECT_TRUE(taken.has(cp("acabo de acostarme")));
    // A pronominal verb's answer without its pronoun in either place must be refused.
    EXPECT_FALSE(taken.has(cp("acabo de acostar")));
    accepted_forms(acostarse.v, false, table[TENSE_COUNT + 1], THIRD_PLURAL, false, taken, true);
    EXPECT_TRUE(taken.has(cp("se anduvieron acostando")));
    // The pronoun adds a syllable after acostando, so the stressed a now needs a written accent.
    EXPECT_TRUE(taken.has(cp("anduvieron acostándose")));
    // the compounds on the participle keep the pronoun before haber only
    accepted_forms(acostarse.v, false, *tense_named("present_perfect"), FIRST_SINGULAR, false, taken, true);
    EXPECT_TRUE(taken.has(cp("me he acostado")));
    // The same list was filled by the calls above, so a count of one also requires each call to
    // start it afresh.
    EXPECT_EQ(taken.count, 1);
}

// Every row marks the letters it writes: the prefix of deshacer, and
// through the verb's own stems, in every cell of every row.
TEST(TenseRows, EveryRowMarksItsForms) {
    for (const Tense& t : tenses)
        for (bool vos : {false, true}) {
            // Deshacer is irregular in many rows (deshice, desharé, deshecho), so the prefix is
            // checked in front of the special stems and of the regular ones.
            const RowText r = row_text(t, "deshacer", vos);
            std::size_t start = 0;
            for (int c = t.first_cell; c < t.end_cell; ++c) {
                // Blanks inside a compound form are marked with a dot, so a blank in the marks can
                // only separate two cells. After the last cell find returns npos, the largest
                // value, and min turns that into the end of the string.
                const std::size_t end = std::min(r.marks.find(' ', start), r.marks.size());
                const std::string marks = r.marks.substr(start, end - start);
                EXPECT_NE(marks.find("ppp"), std::string::npos) << t.name << " " << c << ": " << marks;
                start = end + 1;
            }
        }
}

}  // namespace
