// The tense builders.  Each form is prefix + stem (respelled where the
// ending's vowel asks for it) + ending, written straight into its cell.
// What every tense asks of the record (which verb it is, the shared
// heads) is worked out once per verb, in a Verb.
#include "tenses.h"

#include <algorithm>

#include "cp437.h"
#include "pc.h"
#include "tables.h"

namespace {

using std::string_view;

constexpr char E_ACUTE = static_cast<char>(letter::E_ACUTE);
constexpr char I_ACUTE = static_cast<char>(letter::I_ACUTE);
constexpr char O_ACUTE = static_cast<char>(letter::O_ACUTE);
constexpr char N_TILDE = static_cast<char>(letter::N_TILDE);

// An ending, zero-padded so that it is written in one move of its array.
struct Ending {
    char s[8] = {};
    std::uint8_t n = 0;
    consteval Ending(const char* text) {  // NOLINT: implicit, the tables below
        while (text[n]) {
            s[n] = text[n];
            ++n;
        }
    }
    constexpr operator string_view() const { return {s, n}; }  // NOLINT
};

// Ending tables, 1sg to 3pl; vos_2pl replaces the second plural in vos mode
// (the cultivated voseo has the tú forms in the future and the preterite:
// tendrás, tuviste; tendrés and tuvistes are rural and vulgar).
struct Endings {
    Ending form[PERSON_COUNT];
    Ending vos_2pl;
};

constexpr Endings future_endings = {
    {"é"_cp437, "ás"_cp437, "á"_cp437, "emos", "éis"_cp437, "án"_cp437}, "ás"_cp437};
constexpr Endings preterite_endings = {{"", "ste", "ó"_cp437, "mos", "steis", "ron"}, "ste"};
constexpr Endings strong_preterite_endings = {{"e", "iste", "o", "imos", "isteis", "ieron"}, "iste"};

// The endings above with the vowels that come before them, so that a form
// is its head and one ending.  Each is the person endings (-, s, -, mos,
// is, n) or preterite_endings behind the vowel the tense puts there.
constexpr Endings present_a_endings = {{"o", "as", "a", "amos", "áis"_cp437, "an"}, "ás"_cp437};
constexpr Endings present_e_endings = {{"o", "es", "e", "emos", "éis"_cp437, "en"}, "és"_cp437};
constexpr Endings present_i_endings = {{"o", "es", "e", "imos", "ís"_cp437, "en"}, "ís"_cp437};
constexpr Ending present_accented_i_1pl = "ímos"_cp437;  // reímos, oímos
// ía + the person endings: the conditional, the imperfect of e- and i-verbs.
constexpr Endings ia_endings = {
    {"ía"_cp437, "ías"_cp437, "ía"_cp437, "íamos"_cp437, "íais"_cp437, "ían"_cp437}, "ías"_cp437};
constexpr Endings imperfect_a_endings = {{"aba", "abas", "aba", "ábamos"_cp437, "abais", "aban"}, "abas"};
constexpr Endings imperfect_ir_endings = {{"iba", "ibas", "iba", "íbamos"_cp437, "ibais", "iban"}, "ibas"};
constexpr Endings imperfect_ser = {{"era", "eras", "era", "éramos"_cp437, "erais", "eran"}, "eras"};
constexpr Endings imperfect_ver = {
    {"veía"_cp437, "veías"_cp437, "veía"_cp437, "veíamos"_cp437, "veíais"_cp437, "veían"_cp437}, "veías"_cp437};
// The weak preterite of a-verbs, 2sg, 1pl and 2pl: a + preterite_endings.
constexpr Endings preterite_a_endings = {{"", "aste", "", "amos", "asteis", ""}, "aste"};
// The present subjunctive: its vowel + the person endings, the 2pl accented.
constexpr Endings subjunctive_e_endings = {{"e", "es", "e", "emos", "éis"_cp437, "en"}, "és"_cp437};
constexpr Endings subjunctive_a_endings = {{"a", "as", "a", "amos", "áis"_cp437, "an"}, "ás"_cp437};
constexpr Endings estar_subjunctive_endings = {
    {"é"_cp437, "és"_cp437, "é"_cp437, "emos", "éis"_cp437, "én"_cp437}, "és"_cp437};
// The imperfect subjunctive: a or e + ra + the person endings.
constexpr Endings ra_a_endings = {{"ara", "aras", "ara", "áramos"_cp437, "arais", "aran"}, "aras"};
constexpr Endings ra_e_endings = {{"era", "eras", "era", "éramos"_cp437, "erais", "eran"}, "eras"};

// dar without prefix; empty where the table has no entry.
constexpr Endings dar_subjunctive = {{"dé"_cp437, "des", "dé"_cp437, "demos", "deis", "den"}, "des"};
constexpr Endings dar_imperative = {{"", "da", "dé"_cp437, "demos", "dad", "den"}, "da"};
constexpr Endings dar_negative_imperative = {{"", "des", "", "", "deis", ""}, "des"};
// dar after a prefix: the monosyllables stressed at the end of the longer word.
constexpr Endings prefixed_dar_subjunctive = {
    {"dé"_cp437, "dés"_cp437, "dé"_cp437, "demos", "déis"_cp437, "dén"_cp437}, "dés"_cp437};

constexpr const Ending& entry(const Endings& table, int p, bool vos_mode) {
    return p == SECOND_PLURAL && vos_mode ? table.vos_2pl : table.form[p];
}

// A form: its head and an ending.
void set_form(FormText& f, const FormText& head, const Ending& e) {
    f.assign(head).append_padded(e.s, e.n);
}

// s as it is spelled before next_vowel, appended to f; the text already
// in f (the prefix) is not touched.
void append_respelled(FormText& f, string_view s, char next_vowel, char theme_vowel) {
    const Respelling r = respelling(s, next_vowel, theme_vowel);
    f += s.substr(0, s.size() - r.cut);
    f += r.add;
}

// a + b, and a + b respelled for next_vowel: the heads several forms share.
FormText head(string_view a, string_view b) {
    FormText h = a;
    h += b;
    return h;
}
FormText head_respelled(string_view a, string_view b, char next_vowel, char theme_vowel) {
    FormText h = a;
    append_respelled(h, b, next_vowel, theme_vowel);
    return h;
}

// Every cell empty: what a tense does not write stays empty.
void clear(TenseForms& out) {
    for (TenseCell& cell : out.cell) {
        cell.form.clear();
        cell.negative.clear();
    }
}

// The negatives empty: the tenses other than the imperative have none.
void clear_negatives(TenseForms& out) {
    for (TenseCell& cell : out.cell) cell.negative.clear();
}

char last_of(string_view s) { return s.empty() ? '\0' : s.back(); }
char second_last_of(string_view s) { return s.size() >= 2 ? s[s.size() - 2] : '\0'; }

bool is_aeo(char c) { return c == 'a' || c == 'e' || c == 'o'; }

char accented(char c) { return static_cast<char>(acute_of(static_cast<std::uint8_t>(c))); }

// Infinitives whose 1sg and 3sg preterite take no accent: fie, fio, rio.
bool unaccented(string_view inf) {
    if (inf.size() == 4 && inf[1] == 'i' && inf[2] == 'a') return true;
    static constexpr string_view list[] = {"criar", "guiar", "triar", "reír"_cp437, "freír"_cp437, "dar", "ver"};
    for (string_view w : list)
        if (inf == w) return true;
    return false;
}

// The stems of the present subjunctive and the imperative, prefix in
// front, respelled for the subjunctive vowel: stressed for the stressed
// persons, plain for 1pl and 2pl.
struct SubjunctiveStems {
    char vowel;
    FormText stressed;
    FormText plain;
};

// What the tenses ask of one analysed verb, worked out once.
struct Verb {
    const VerbAnalysis& v;
    char theme;
    string_view prefix, infinitive, stem, present_stem, gerund_stem, future_stem;
    string_view subjunctive_stem, strong_stem, imperative_singular, participle;
    bool has_present_forms, has_preterite_forms;
    // The bare infinitive is ir, ser ...; bare_*: and no prefix came off.
    bool ir, ser, ver, dar, estar, andar;
    bool bare_ir, bare_ser, bare_ver, bare_dar;

    explicit Verb(const VerbAnalysis& record)
        : v(record),
          theme(record.theme_ending[0]),
          prefix(record.prefix),
          infinitive(record.infinitive),
          stem(record.stem),
          present_stem(record.present_stem),
          gerund_stem(record.gerund_stem),
          future_stem(record.future_stem),
          subjunctive_stem(record.subjunctive_stem),
          strong_stem(record.strong_preterite_stem),
          imperative_singular(record.imperative_singular),
          participle(record.participle),
          has_present_forms(!record.present_forms[FIRST_SINGULAR].empty()),
          has_preterite_forms(!record.preterite_forms[FIRST_SINGULAR].empty()),
          ir(infinitive == "ir"),
          ser(infinitive == "ser"),
          ver(infinitive == "ver"),
          dar(infinitive == "dar"),
          estar(infinitive == "estar"),
          andar(infinitive == "andar"),
          bare_ir(ir && prefix.empty()),
          bare_ser(ser && prefix.empty()),
          bare_ver(ver && prefix.empty()),
          bare_dar(dar && prefix.empty()) {}

    SubjunctiveStems subjunctive_stems() const {
        SubjunctiveStems s;
        // e for the a-verbs, and where an a-verb supplies the forms a verb
        // lacks (balbucir: balbucee, from balbucear)
        s.vowel = theme == 'a' || lookup(supplied_by_ar_verb, infinitive) ? 'e' : 'a';
        if (!subjunctive_stem.empty()) {
            s.stressed = head_respelled(prefix, subjunctive_stem, s.vowel, theme);
            s.plain = s.stressed;
            return s;
        }
        s.stressed = head_respelled(prefix, present_stem, s.vowel, theme);
        // A gerund stem from the table serves only the gerund of an e-verb
        // (pud: pudiendo, but podamos).
        const bool table_gerund = theme == 'e' && lookup(gerund_stem_table, infinitive) != nullptr;
        FormText plain = table_gerund ? stem : gerund_stem;
        if (infinitive.ends_with("eír"_cp437)) plain += 'i';
        if (infinitive.ends_with("aír"_cp437)) plain = present_stem;  // contrayamos, as huyamos
        s.plain = head_respelled(prefix, plain, s.vowel, theme);
        return s;
    }
};

// prefix + base ends in "ll" (bull, mal + l).
bool joined_ends_ll(string_view prefix, string_view base) {
    if (last_of(base) != 'l') return false;
    return base.size() >= 2 ? second_last_of(base) == 'l' : last_of(prefix) == 'l';
}

// Letters between the base of a third-person preterite or an imperfect
// subjunctive and its ending: leyó, huyó, salió, bulló.  A j takes none
// only after a strong preterite stem (dijo, but tejió).
string_view linking_letters(string_view prefix, string_view base, bool strong_base) {
    if (base.empty()) return "y";
    switch (last_of(base)) {
    case 'a':
    case 'e':
    case 'o': return "y";
    case 'y':
    case N_TILDE: return "";
    case 'j': return strong_base ? "" : "i";
    case 'l': return joined_ends_ll(prefix, base) ? "" : "i";
    default: return "i";
    }
}

void present(const Verb& w, bool vos_mode, TenseForms& out) {
    clear_negatives(out);
    if (w.has_present_forms) {
        for (int p = 0; p < PERSON_COUNT; ++p) out.cell[p].form.assign(w.prefix).append(w.v.present_forms[p]);
        return;
    }
    const char t = w.theme;
    const string_view first = w.subjunctive_stem.empty() ? w.present_stem : w.subjunctive_stem;
    out.cell[FIRST_SINGULAR].form = head_respelled(w.prefix, first, 'o', t);
    out.cell[FIRST_SINGULAR].form += 'o';
    const FormText stressed = head(w.prefix, w.present_stem), plain = head(w.prefix, w.stem);
    const Endings& endings = t == 'a' ? present_a_endings : t == 'e' ? present_e_endings
                                                                     : present_i_endings;
    for (int p = SECOND_SINGULAR; p < PERSON_COUNT; ++p) {
        const Ending& ending = t == 'i' && p == FIRST_PLURAL && second_last_of(w.infinitive) == I_ACUTE
                                   ? present_accented_i_1pl
                                   : entry(endings, p, vos_mode);
        set_form(out.cell[p].form, is_unstressed(p) ? plain : stressed, ending);
    }
}

void future(const Verb& w, bool vos_mode, TenseForms& out) {
    clear_negatives(out);
    const FormText h = head(w.prefix, w.future_stem);
    for (int p = 0; p < PERSON_COUNT; ++p) set_form(out.cell[p].form, h, entry(future_endings, p, vos_mode));
}

void conditional(const Verb& w, bool vos_mode, TenseForms& out) {
    clear_negatives(out);
    const FormText h = head(w.prefix, w.future_stem);
    for (int p = 0; p < PERSON_COUNT; ++p) set_form(out.cell[p].form, h, entry(ia_endings, p, vos_mode));
}

void imperfect(const Verb& w, bool vos_mode, TenseForms& out) {
    clear_negatives(out);
    const Endings* endings = &ia_endings;
    string_view h_text = w.stem;
    if (w.theme == 'a') {
        endings = &imperfect_a_endings;
    } else if (w.bare_ir) {
        endings = &imperfect_ir_endings;
    } else if (w.bare_ser) {
        endings = &imperfect_ser;
        h_text = {};
    } else if (w.ver) {
        endings = &imperfect_ver;  // veía, and preveía in the compounds
        h_text = {};
    }
    const FormText h = head(w.prefix, h_text);
    for (int p = 0; p < PERSON_COUNT; ++p) set_form(out.cell[p].form, h, entry(*endings, p, vos_mode));
}

void preterite(const Verb& w, bool vos_mode, TenseForms& out) {
    clear_negatives(out);
    const char t = w.theme;
    const string_view prefix = w.prefix;
    if (w.has_preterite_forms) {
        for (int p = 0; p < PERSON_COUNT; ++p) out.cell[p].form.assign(prefix).append(w.v.preterite_forms[p]);
        return;
    }
    const string_view strong = w.strong_stem;
    if (!strong.empty()) {
        const FormText h = head(prefix, strong);
        // The stressed 1sg and 3sg: hice, hizo; after a vowel-final prefix
        // rehíce, rehízo.
        FormText first = t == 'a' ? head_respelled(prefix, strong, 'e', t) : h;
        FormText third = head_respelled(prefix, strong, 'o', t);  // hic: hizo
        if (const std::size_t at = hiatus_vowel(prefix, strong); at != string_view::npos) {
            first.set(prefix.size() + at, accented(strong[at]));
            third.set(prefix.size() + at, accented(strong[at]));
        }
        for (int p = 0; p < PERSON_COUNT; ++p) {
            FormText& f = out.cell[p].form;
            f.assign(p == FIRST_SINGULAR ? first : p == THIRD_SINGULAR ? third
                                                                       : h);
            static constexpr Ending eron = "eron";  // dijeron, trajeron
            const Ending& e = p == THIRD_PLURAL && last_of(strong) == 'j' ? eron : entry(strong_preterite_endings, p, vos_mode);
            f.append_padded(e.s, e.n);
        }
        return;
    }
    const FormText plain_head = head(prefix, w.stem), gerund_head = head(prefix, w.gerund_stem);
    const bool plain = prefix.empty() && unaccented(w.infinitive);
    if (t == 'a' && !w.dar) {
        FormText& first = out.cell[FIRST_SINGULAR].form;
        first = head_respelled(prefix, w.stem, 'e', t);
        first += plain ? 'e' : E_ACUTE;
        for (int p : {SECOND_SINGULAR, FIRST_PLURAL, SECOND_PLURAL})
            set_form(out.cell[p].form, plain_head, entry(preterite_a_endings, p, vos_mode));
        out.cell[THIRD_SINGULAR].form.assign(gerund_head).push_back(plain ? 'o' : O_ACUTE);
        out.cell[THIRD_PLURAL].form.assign(gerund_head).append("aron");
        return;
    }
    // leíste, oímos; but saliste
    const char link = w.stem.empty() || is_aeo(last_of(w.stem)) ? I_ACUTE : 'i';
    for (int p : {FIRST_SINGULAR, SECOND_SINGULAR, FIRST_PLURAL, SECOND_PLURAL}) {
        FormText& f = out.cell[p].form;
        f.assign(plain_head);  // dar's stem d needs no respelling
        if (p == FIRST_SINGULAR)
            f += w.bare_dar || w.bare_ver ? 'i' : I_ACUTE;
        else
            f += link;
        const Ending& e = entry(preterite_endings, p, vos_mode);
        f.append_padded(e.s, e.n);
    }
    const string_view letters = linking_letters(prefix, w.gerund_stem, false);
    out.cell[THIRD_SINGULAR].form.assign(gerund_head).append(letters).push_back(plain ? 'o' : O_ACUTE);
    out.cell[THIRD_PLURAL].form.assign(gerund_head).append(letters).append("eron");
}

// The present subjunctive of person p, also the imperative's subjunctive rows.
void subjunctive_form(const Verb& w, const SubjunctiveStems& s, int p, bool vos_mode, FormText& f) {
    if (w.dar && !w.bare_dar) {  // desdé, desdés
        f.assign(w.prefix).append(entry(prefixed_dar_subjunctive, p, vos_mode));
        return;
    }
    const Endings& endings = w.estar          ? estar_subjunctive_endings
                             : s.vowel == 'e' ? subjunctive_e_endings
                                              : subjunctive_a_endings;
    set_form(f, is_unstressed(p) ? s.plain : s.stressed, entry(endings, p, vos_mode));
}

void present_subjunctive(const Verb& w, const SubjunctiveStems& s, bool vos_mode, TenseForms& out) {
    clear_negatives(out);
    for (int p = 0; p < PERSON_COUNT; ++p) {
        if (w.bare_dar)
            out.cell[p].form.assign(entry(dar_subjunctive, p, vos_mode));

        else
            subjunctive_form(w, s, p, vos_mode, out.cell[p].form);
    }
}

void imperfect_subjunctive(const Verb& w, bool vos_mode, TenseForms& out) {
    clear_negatives(out);
    const bool dar_estar_andar = w.dar || w.estar || w.andar;
    FormText base = w.prefix;
    if (w.has_preterite_forms) {
        // fueron without "eron"
        const string_view third_plural = w.v.preterite_forms[THIRD_PLURAL];
        base += third_plural.substr(0, third_plural.size() >= 4 ? third_plural.size() - 4 : 0);
    } else {
        const bool strong = !w.strong_stem.empty();
        const string_view b = strong ? w.strong_stem : w.gerund_stem;
        base += b;
        if (w.theme != 'a' || dar_estar_andar) base += linking_letters(w.prefix, b, strong);
    }
    // the vowel before "ra": a for the a-verbs but dar, estar and andar
    const Endings& endings = w.theme == 'a' && !dar_estar_andar ? ra_a_endings : ra_e_endings;
    for (int p = 0; p < PERSON_COUNT; ++p) set_form(out.cell[p].form, base, entry(endings, p, vos_mode));
}

// prefix + imperative_singular; a closing a, e or o + n of a word of more
// than one syllable takes the accent (compón, detén; pon and ten stay), and
// so does the ve of a compound of ver (prevé).
FormText imperative_singular(const Verb& w) {
    FormText text = head(w.prefix, w.imperative_singular);
    const std::size_t n = text.size();
    if (w.ver && !w.prefix.empty() && text.back() == 'e') {
        text.set(n - 1, E_ACUTE);
        return text;
    }
    if (n < 2 || text[n - 1] != 'n' || !is_aeo(text[n - 2])) return text;
    if (syllable_count(text) >= 2) text.set(n - 2, accented(text[n - 2]));
    return text;
}

// subjunctive: the present subjunctive already built for w in this mode,
// whose cells the imperative copies; nullptr to build them here.
void imperative(const Verb& w, const SubjunctiveStems& s, bool vos_mode, TenseForms& out,
                const TenseForms* subjunctive = nullptr) {
    clear(out);
    auto subjunctive_cell = [&](int p, FormText& f) {
        if (subjunctive)
            f.assign(subjunctive->cell[p].form);
        else
            subjunctive_form(w, s, p, vos_mode, f);
    };
    if (w.bare_dar) {
        for (int p = SECOND_SINGULAR; p < PERSON_COUNT; ++p) {
            out.cell[p].form.assign(entry(dar_imperative, p, vos_mode));
            out.cell[p].negative.assign(entry(dar_negative_imperative, p, vos_mode));
        }
        return;
    }
    for (int p = SECOND_SINGULAR; p < PERSON_COUNT; ++p) {
        TenseCell& cell = out.cell[p];
        if (p == FIRST_PLURAL && w.bare_ir) {
            cell.form = "vamos";
            cell.negative = "vayamos";
        } else if (p == SECOND_SINGULAR) {
            cell.form = imperative_singular(w);
            if (w.dar) cell.form.assign(w.prefix).append("dá"_cp437);  // desdá: bare dar is done above
            subjunctive_cell(p, cell.negative);
        } else if (p == SECOND_PLURAL) {
            // hablad, reíd; vos hablá, reí
            const string_view inf = w.infinitive;
            cell.form = head(w.prefix, inf.substr(0, inf.size() >= 2 ? inf.size() - 2 : 0));
            const char y = second_last_of(inf);
            if (vos_mode && w.bare_ir) {
                cell.form = "andá"_cp437;  // ir has no vos imperative: andá stands in for it
            } else if (vos_mode) {
                if (y) cell.form += w.bare_ver ? y : accented(y);  // ve: a monosyllable
            } else {
                if (y) cell.form += y;
                cell.form += 'd';
            }
            subjunctive_cell(p, cell.negative);
        } else {
            subjunctive_cell(p, cell.form);
        }
    }
}

void participles(const Verb& w, TenseForms& out) {
    clear(out);
    const string_view prefix = w.prefix, g = w.gerund_stem;
    FormText& gerund = out.cell[GERUND].form;
    gerund = prefix;
    if (!w.stem.empty()) gerund += g;
    if (w.theme == 'a') {
        gerund += "ando";
    } else if (prefix.empty() && w.stem.empty()) {
        gerund += "yendo";  // ir
    } else {
        switch (last_of(g)) {
        case 'a':
        case 'e':
        case 'o': gerund += "yendo"; break;
        case 'l': gerund += second_last_of(g) == 'l' ? "endo" : "iendo"; break;
        case 'y':
        case N_TILDE: gerund += "endo"; break;
        default: gerund += "iendo"; break;
        }
    }

    FormText& past = out.cell[PAST_PARTICIPLE].form;
    past = prefix;
    if ((prefix == "ben" || prefix == "mal") && w.infinitive == "decir") {
        past += "decido";
    } else if (!w.participle.empty()) {
        past += w.participle;
    } else {
        past += w.stem;
        if (w.theme == 'a')
            past += "ado";
        else if (second_last_of(w.infinitive) == I_ACUTE || is_aeo(last_of(w.stem)))
            past += "ído"_cp437;  // reído, caído, leído
        else
            past += "ido";
    }
}

}  // namespace

void build_present(const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    present(Verb(v), vos_mode, out);
}

void build_future(const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    future(Verb(v), vos_mode, out);
}

void build_imperfect(const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    imperfect(Verb(v), vos_mode, out);
}

void build_preterite(const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    preterite(Verb(v), vos_mode, out);
}

void build_conditional(const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    conditional(Verb(v), vos_mode, out);
}

void build_present_subjunctive(const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    const Verb w(v);
    present_subjunctive(w, w.subjunctive_stems(), vos_mode, out);
}

void build_imperfect_subjunctive(const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    imperfect_subjunctive(Verb(v), vos_mode, out);
}

void build_imperative(const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    const Verb w(v);
    imperative(w, w.subjunctive_stems(), vos_mode, out);
}

void build_participles(const VerbAnalysis& v, bool /*vos_mode*/, TenseForms& out) {
    participles(Verb(v), out);
}


// ---- The compound tenses ----

namespace {

// The simple tenses whose haber forms the compound tenses take.
constexpr TenseBuilder auxiliary_tenses[] = {build_present,     build_imperfect,           build_preterite,
                                             build_future,      build_conditional,         build_present_subjunctive,
                                             build_imperfect_subjunctive};
constexpr int AUXILIARY_COUNT = static_cast<int>(std::size(auxiliary_tenses));

// haber's forms of one of them, built once for each mode.
const TenseForms& haber_forms(TenseBuilder auxiliary, bool vos_mode) {
    struct Forms {
        TenseForms of[AUXILIARY_COUNT][2];
    };
    static const Forms* const built = [] {
        static Forms f{};
        for (int mode = 0; mode < 2; ++mode) {
            VerbAnalysis haber;
            start_analysis(haber, "haber", 'e');
            analyse_verb(haber, mode == 1);
            for (int i = 0; i < AUXILIARY_COUNT; ++i) auxiliary_tenses[i](haber, mode == 1, f.of[i][mode]);
        }
        // vos has hablado: the norm's vos of haber here is the tú form.
        TenseForms& vos_present = f.of[0][1];
        vos_present.cell[SECOND_PLURAL].form = vos_present.cell[SECOND_SINGULAR].form;
        return &f;
    }();
    int i = 0;
    while (i + 1 < AUXILIARY_COUNT && auxiliary_tenses[i] != auxiliary) ++i;
    return built->of[i][vos_mode ? 1 : 0];
}

// haber's forms of the simple tense, then the past participle.
void compound(TenseBuilder auxiliary, const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    const TenseForms& aux = haber_forms(auxiliary, vos_mode);
    TenseForms participles;
    build_participles(v, vos_mode, participles);
    const FormText& participle = participles.cell[PAST_PARTICIPLE].form;
    for (int p = 0; p < PERSON_COUNT; ++p) {
        out.cell[p].form.assign(aux.cell[p].form).push_back(' ').append(participle);
        out.cell[p].negative.clear();
    }
}

}  // namespace

void build_present_perfect(const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    compound(build_present, v, vos_mode, out);
}
void build_pluperfect(const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    compound(build_imperfect, v, vos_mode, out);
}
void build_preterite_perfect(const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    compound(build_preterite, v, vos_mode, out);
}
void build_future_perfect(const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    compound(build_future, v, vos_mode, out);
}
void build_conditional_perfect(const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    compound(build_conditional, v, vos_mode, out);
}
void build_present_perfect_subjunctive(const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    compound(build_present_subjunctive, v, vos_mode, out);
}
void build_pluperfect_subjunctive(const VerbAnalysis& v, bool vos_mode, TenseForms& out) {
    compound(build_imperfect_subjunctive, v, vos_mode, out);
}

// ---- Pronominal verbs ----

namespace {

bool weak_vowel(unsigned char c) {
    return c == 'i' || c == 'u' || c == letter::I_ACUTE || c == letter::U_ACUTE || c == letter::U_DIAERESIS;
}

// A vowel that counts in the syllables: not a silent u (que, gui).
bool counted_vowel(std::string_view w, std::size_t i) {
    return is_vowel(static_cast<unsigned char>(w[i])) && !silent_u(w, i);
}

// The syllable nuclei of w: nucleus[i] is the nucleus of letter i (or -1
// for a consonant), counted from 0.  Two strong vowels, or a weak one
// written with its accent or the one at `stressed_weak`, stand apart.
int nuclei(std::string_view w, std::size_t stressed_weak, int* nucleus) {
    int count = 0;
    bool in_run = false;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (!counted_vowel(w, i)) {
            nucleus[i] = -1;
            in_run = false;
            continue;
        }
        const auto c = static_cast<unsigned char>(w[i]);
        const bool apart = c == letter::I_ACUTE || c == letter::U_ACUTE || i == stressed_weak;
        bool join = false;
        if (in_run) {
            const auto prev = static_cast<unsigned char>(w[i - 1]);
            const bool prev_apart = prev == letter::I_ACUTE || prev == letter::U_ACUTE || i - 1 == stressed_weak;
            join = !apart && !prev_apart && (weak_vowel(c) || weak_vowel(prev));
        }
        if (!join) ++count;
        nucleus[i] = count - 1;
        in_run = true;
    }
    return count;
}

// The letter that carries the stress of nucleus n: its strong vowel, or
// of two weak ones the second (cuida, huid).
std::size_t stressed_letter(std::string_view w, const int* nucleus, int n) {
    std::size_t last = std::string_view::npos;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (nucleus[i] != n) continue;
        if (is_strong_vowel(static_cast<unsigned char>(w[i]))) return i;
        last = i;
    }
    return last;
}

bool ends_in_vowel_n_or_s(std::string_view w) {
    const auto c = static_cast<unsigned char>(w.back());
    return is_vowel(c) || c == 'n' || c == 's';
}

}  // namespace

FormText attach_pronoun(std::string_view form, std::size_t cut, std::string_view pronoun) {
    if (form.empty()) return {};
    int nucleus[FORM_LETTERS + 8];
    const std::string_view base = form.substr(0, std::min(form.size(), FORM_LETTERS));
    // The stressed letter of the form as written: an accented vowel, else
    // the second-last syllable of a word ending in a vowel, n or s, else the last.
    std::size_t at = std::string_view::npos;
    for (std::size_t i = 0; i < base.size(); ++i)
        if (plain_of(static_cast<unsigned char>(base[i])) != static_cast<unsigned char>(base[i]) &&
            base[i] != static_cast<char>(letter::U_DIAERESIS))
            at = i;
    if (at == std::string_view::npos) {
        const int n = nuclei(base, std::string_view::npos, nucleus);
        if (n == 0) return {};
        const int stressed = n >= 2 && ends_in_vowel_n_or_s(base) ? n - 2 : n - 1;
        at = stressed_letter(base, nucleus, stressed);
    }
    FormText w = base.substr(0, base.size() >= cut ? base.size() - cut : 0);
    if (at >= w.size()) return {};
    const auto stressed_vowel = static_cast<unsigned char>(plain_of(static_cast<unsigned char>(w[at])));
    w.set(at, static_cast<char>(stressed_vowel));
    w += pronoun;
    const std::string_view word = w.view();
    const int count = nuclei(word, weak_vowel(stressed_vowel) ? at : std::string_view::npos, nucleus);
    const int after = count - 1 - nucleus[at];  // syllables after the stressed one
    bool accent = after >= 2 || (after == 1 && !ends_in_vowel_n_or_s(word)) ||
                  (after == 0 && count > 1 && ends_in_vowel_n_or_s(word));
    // A stressed weak vowel beside a strong one is written: ríete, vestíos.
    if (weak_vowel(stressed_vowel))
        for (std::size_t j : {at - 1, at + 1})
            if (j < word.size() && counted_vowel(word, j) && is_strong_vowel(static_cast<unsigned char>(word[j])))
                accent = true;
    if (accent) w.set(at, static_cast<char>(acute_of(stressed_vowel)));
    return w;
}

FormText with_pronoun(const Tense& tense, int cell, bool negative, bool vos_mode, std::string_view form) {
    static constexpr std::string_view pronouns[PERSON_COUNT] = {"me", "te", "se", "nos", "os", "se"};
    if (form.empty() || cell < 0 || cell >= PERSON_COUNT) return form;
    const std::string_view pronoun = cell == SECOND_PLURAL && vos_mode ? "te" : pronouns[cell];
    if (tense.layout == TenseLayout::PARTICIPLES)
        return cell == GERUND ? attach_pronoun(form, 0, "se") : FormText(form);
    if (tense.layout == TenseLayout::IMPERATIVE && !negative) {
        // acostemos + nos: acostémonos; acostad + os: acostaos, but idos.
        std::size_t cut = 0;
        if (cell == FIRST_PLURAL && form.ends_with('s')) cut = 1;
        if (cell == SECOND_PLURAL && !vos_mode && form.ends_with('d') && form != "id") cut = 1;
        return attach_pronoun(form, cut, pronoun);
    }
    FormText out = pronoun;
    out.push_back(' ').append(form);
    return out;
}

void build_tense(const Tense& tense, const VerbAnalysis& v, bool vos_mode, bool reflexive, TenseForms& out) {
    tense.build(v, vos_mode, out);
    if (!reflexive) return;
    for (int c = tense.first_cell; c < tense.end_cell; ++c) {
        TenseCell& cell = out.cell[c];
        cell.form = with_pronoun(tense, c, false, vos_mode, cell.form);
        if (cell.has_negative()) cell.negative = with_pronoun(tense, c, true, vos_mode, cell.negative);
    }
}

void build_all(const VerbAnalysis& v, bool vos_mode, Conjugation& out, bool reflexive) {
    for (int t = 0; t < TENSE_COUNT; ++t) build_tense(tenses[t], v, vos_mode, reflexive, out.tense[t]);
}
