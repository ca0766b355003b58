// The tense builders.  Each form is prefix + stem (respelled where the
// ending's vowel asks for it) + ending, written straight into its cell.
// What every tense asks of the record (which verb it is, the shared
// heads) is worked out once per verb, in a Verb.
#include "tenses.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "accepted.h"
#include "cp437.h"
#include "origins.h"
#include "pc.h"
#include "tables.h"

namespace {

using std::string_view;

constexpr char E_ACUTE = static_cast<char>(letter::E_ACUTE);
constexpr char I_ACUTE = static_cast<char>(letter::I_ACUTE);
constexpr char O_ACUTE = static_cast<char>(letter::O_ACUTE);
constexpr char N_TILDE = static_cast<char>(letter::N_TILDE);

// An ending of the tables below: its letters (code page 437) and their count.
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

constexpr Endings future_endings = {{"é"_cp437, "ás"_cp437, "á"_cp437, "emos", "éis"_cp437, "án"_cp437},
                                    "ás"_cp437};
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
    {"veía"_cp437, "veías"_cp437, "veía"_cp437, "veíamos"_cp437, "veíais"_cp437, "veían"_cp437},
    "veías"_cp437};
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

// A text and the marks of its letters (origins.h); marks empty or of
// another length: every letter `whole`.
struct Piece {
    string_view text;
    string_view marks;
    char whole = origin::REGULAR;
};

struct NoMarks {};
template <bool M>
using MarksOf = std::conditional_t<M, SpanText, NoMarks>;

char accented(char c) { return static_cast<char>(acute_of(static_cast<std::uint8_t>(c))); }

// n marks `mark` appended to s, in one move.
void fill(SpanText& s, char mark, std::size_t n) {
    static constexpr auto runs = [] {
        std::array<std::array<char, FORM_LETTERS>, 128> r{};
        for (std::size_t c = 0; c < r.size(); ++c)
            for (char& ch : r[c]) ch = static_cast<char>(c);
        return r;
    }();
    const auto c = static_cast<unsigned char>(mark);
    if (c >= runs.size()) return;
    s.append(string_view(runs[c].data(), std::min(n, FORM_LETTERS)));
}

// The mark of what a respelling adds in place of p's letters from `keep`:
// a spelling change after regular letters, else the mark of what it replaces
// (hic, hiz: irregular), nothing changed after a stem kept respelled.
char added_mark(const Piece& p, std::size_t keep) {
    const char m = p.marks.size() == p.text.size() && keep < p.marks.size() ? p.marks[keep]
                   : p.marks.size() == p.text.size()                        ? origin::REGULAR
                                                                            : p.whole;
    if (m == origin::STORED) return origin::REGULAR;
    return m == origin::REGULAR || m == origin::PREFIX ? origin::SPELLING : m;
}

// A form being written into its text and, when M, its marks: every write
// takes the mark of what it writes.
template <bool M>
struct Writer {
    FormText& t;
    SpanText* s;

    Writer& clear() {
        t.clear();
        if constexpr (M) s->clear();
        return *this;
    }
    Writer& put(string_view text, char mark = origin::REGULAR) {
        t += text;
        if constexpr (M) fill(*s, mark, text.size());
        return *this;
    }
    Writer& put(char c, char mark = origin::REGULAR) {
        t.push_back(c);
        if constexpr (M) s->push_back(mark);
        return *this;
    }
    Writer& end(const Ending& e, char mark = origin::REGULAR) {
        t += e;
        if constexpr (M) fill(*s, mark, e.n);
        return *this;
    }
    // An ending whose accented letters are `accent_mark` (dé, desdés, esté).
    Writer& put_accented(string_view text, char accent_mark) {
        t += text;
        if constexpr (M)
            for (char c : text)
                s->push_back(plain_of(static_cast<unsigned char>(c)) != static_cast<unsigned char>(c)
                                 ? accent_mark
                                 : origin::REGULAR);
        return *this;
    }
    // The first n letters of p.
    Writer& put(const Piece& p, std::size_t n = string_view::npos) {
        n = std::min(n, p.text.size());
        t += p.text.substr(0, n);
        if constexpr (M) {
            if (p.marks.size() == p.text.size()) *s += p.marks.substr(0, n);
            else fill(*s, p.whole, n);
        }
        return *this;
    }
    // p as it is spelled before next_vowel.
    Writer& put_respelled(const Piece& p, char next_vowel, char theme_vowel) {
        const Respelling r = respelling(p.text, next_vowel, theme_vowel);
        const std::size_t keep = p.text.size() - r.cut;
        put(p, keep);
        if constexpr (M) return put(r.add, added_mark(p, keep));
        return put(r.add);
    }
    void set(std::size_t i, char c, char mark) {
        t.set(i, c);
        if constexpr (M) s->set(i, mark);
    }
    // The letter at i accented: a spelling change where it was regular.
    void accent(std::size_t i) {
        t.set(i, accented(t[i]));
        if constexpr (M)
            if ((*s)[i] == origin::REGULAR) s->set(i, origin::SPELLING);
    }
    template <class H>
    Writer& assign(const H& h) {
        t.assign(h.t);
        if constexpr (M) s->assign(h.s);
        return *this;
    }
};

// A head several forms share: a + b, or a + b respelled.
template <bool M>
struct Head {
    FormText t;
    MarksOf<M> s;
    Writer<M> w() {
        if constexpr (M) return {t, &s};
        else return {t, nullptr};
    }
    Piece piece() const {
        if constexpr (M) return {t.view(), s.view()};
        else return {t.view(), {}};
    }
};
template <bool M>
Head<M> head(const Piece& a, const Piece& b) {
    Head<M> h;
    h.w().put(a).put(b);
    return h;
}
template <bool M>
Head<M> head_respelled(const Piece& a, const Piece& b, char next_vowel, char theme_vowel) {
    Head<M> h;
    h.w().put(a).put_respelled(b, next_vowel, theme_vowel);
    return h;
}

// The cells a builder writes and, when M, their marks.
template <bool M>
struct Cells {
    TenseForms& f;
    TenseSpans* s;
    Writer<M> form(int p) {
        if constexpr (M) return {f.cell[p].form, &s->form[p]};
        else return {f.cell[p].form, nullptr};
    }
    Writer<M> negative(int p) {
        if constexpr (M) return {f.cell[p].negative, &s->negative[p]};
        else return {f.cell[p].negative, nullptr};
    }
};

// Every cell empty: what a tense does not write stays empty.
template <bool M>
void clear(Cells<M> out) {
    for (int p = 0; p < PERSON_COUNT; ++p) {
        out.form(p).clear();
        out.negative(p).clear();
    }
}

// The negatives empty: the tenses other than the imperative have none.
template <bool M>
void clear_negatives(Cells<M> out) {
    for (int p = 0; p < PERSON_COUNT; ++p) out.negative(p).clear();
}

char last_of(string_view s) { return s.empty() ? '\0' : s.back(); }
char second_last_of(string_view s) { return s.size() >= 2 ? s[s.size() - 2] : '\0'; }

bool is_aeo(char c) { return c == 'a' || c == 'e' || c == 'o'; }


// Infinitives whose 1sg and 3sg preterite take no accent: fie, fio, rio.
bool unaccented(string_view inf) {
    if (inf.size() == 4 && inf[1] == 'i' && inf[2] == 'a') return true;
    static constexpr string_view list[] = {"criar",       "guiar", "triar", "reír"_cp437,
                                           "freír"_cp437, "dar",   "ver"};
    for (string_view w : list)
        if (inf == w) return true;
    return false;
}

// The stems of the present subjunctive and the imperative, prefix in
// front, respelled for the subjunctive vowel: stressed for the stressed
// persons, plain for 1pl and 2pl.
template <bool M>
struct SubjunctiveStems {
    char vowel;
    Head<M> stressed;
    Head<M> plain;
};

// The marks of form p of a set of whole forms.
string_view set_marks(const FormSetMarks* m, int p, bool vos_mode) {
    if (!m) return {};
    return p == SECOND_PLURAL && vos_mode ? m->vos_2pl : m->form[p];
}

// What the tenses ask of one analysed verb, worked out once.
// clang-format off
struct Verb {
    const VerbAnalysis& v;
    char theme;
    string_view prefix, infinitive, stem, present_stem, gerund_stem, future_stem;
    string_view subjunctive_stem, strong_stem, imperative_singular, participle;
    bool has_present_forms, has_preterite_forms;
    // The bare infinitive is ir, ser ...; bare_*: and no prefix came off.
    bool ir, ser, ver, dar, estar, andar;
    bool bare_ir, bare_ser, bare_ver, bare_dar;
    // The fields with their marks.
    Piece prefix_p, stem_p, present_stem_p, gerund_stem_p, future_stem_p, subjunctive_stem_p, strong_p,
        imperative_p, participle_p;

    explicit Verb(const VerbAnalysis& record, char prefix_mark = origin::PREFIX)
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
          bare_dar(dar && prefix.empty()),
          prefix_p{prefix, {}, prefix_mark},
          stem_p{stem, {}},
          present_stem_p{present_stem, record.marks.present_stem},
          gerund_stem_p{gerund_stem, record.marks.gerund_stem},
          future_stem_p{future_stem, record.marks.future_stem},
          subjunctive_stem_p{subjunctive_stem, record.marks.subjunctive_stem},
          strong_p{strong_stem, record.marks.strong_preterite_stem, record.marks.strong_preterite ? origin::IRREGULAR : origin::REGULAR},
          imperative_p{imperative_singular, record.marks.imperative_singular},
          participle_p{participle, record.marks.participle} {}

    template <bool M>
    SubjunctiveStems<M> subjunctive_stems() const {
        SubjunctiveStems<M> s;
        // e for the a-verbs, and where an a-verb supplies the forms a verb
        // lacks (balbucir: balbucee, from balbucear)
        s.vowel = theme == 'a' || lookup(supplied_by_ar_verb, infinitive) ? 'e' : 'a';
        if (!subjunctive_stem.empty()) {
            s.stressed = head_respelled<M>(prefix_p, subjunctive_stem_p, s.vowel, theme);
            s.plain = s.stressed;
            return s;
        }
        s.stressed = head_respelled<M>(prefix_p, present_stem_p, s.vowel, theme);
        // A gerund stem from the table serves only the gerund of an e-verb
        // (pud: pudiendo, but podamos).
        const bool table_gerund = theme == 'e' && lookup(gerund_stem_table, infinitive) != nullptr;
        Head<M> plain;
        if (infinitive.ends_with("aír"_cp437))
            plain.w().put(present_stem_p);  // contrayamos, as huyamos
        else
            plain.w().put(table_gerund ? stem_p : gerund_stem_p);
        if (infinitive.ends_with("eír"_cp437)) plain.w().put('i', origin::STEM);  // riamos
        s.plain = head_respelled<M>(prefix_p, plain.piece(), s.vowel, theme);
        return s;
    }
};
// clang-format on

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
// The y of leyó is the spelling of i between vowels.
char linking_mark(string_view letters) { return letters == "y" ? origin::SPELLING : origin::REGULAR; }
// An -eír verb's stem vowel raised to the i that stands for it (rio, rieron,
// riera, riendo: r + i), a stem change as pidió's.
bool raised_eir(string_view infinitive, string_view letters) {
    return letters == "i" && infinitive.ends_with("eír"_cp437);
}

template <bool M>
void present(const Verb& w, bool vos_mode, Cells<M> out) {
    clear_negatives(out);
    if (w.has_present_forms) {
        for (int p = 0; p < PERSON_COUNT; ++p)
            out.form(p)
                .clear()
                .put(w.prefix_p)
                .put(Piece{w.v.present_forms[p], set_marks(w.v.marks.present_forms, p, vos_mode),
                           origin::IRREGULAR});
        return;
    }
    const char t = w.theme;
    const Piece& first = w.subjunctive_stem.empty() ? w.present_stem_p : w.subjunctive_stem_p;
    out.form(FIRST_SINGULAR).clear().put(w.prefix_p).put_respelled(first, 'o', t).put('o');
    const Head<M> stressed = head<M>(w.prefix_p, w.present_stem_p), plain = head<M>(w.prefix_p, w.stem_p);
    const Endings& endings = t == 'a' ? present_a_endings : t == 'e' ? present_e_endings : present_i_endings;
    for (int p = SECOND_SINGULAR; p < PERSON_COUNT; ++p) {
        const Ending& ending = t == 'i' && p == FIRST_PLURAL && second_last_of(w.infinitive) == I_ACUTE
                                   ? present_accented_i_1pl
                                   : entry(endings, p, vos_mode);
        out.form(p).assign(is_unstressed(p) ? plain : stressed).end(ending);
    }
}

template <bool M>
void future(const Verb& w, bool vos_mode, Cells<M> out) {
    clear_negatives(out);
    const Head<M> h = head<M>(w.prefix_p, w.future_stem_p);
    for (int p = 0; p < PERSON_COUNT; ++p) out.form(p).assign(h).end(entry(future_endings, p, vos_mode));
}

template <bool M>
void conditional(const Verb& w, bool vos_mode, Cells<M> out) {
    clear_negatives(out);
    const Head<M> h = head<M>(w.prefix_p, w.future_stem_p);
    for (int p = 0; p < PERSON_COUNT; ++p) out.form(p).assign(h).end(entry(ia_endings, p, vos_mode));
}

template <bool M>
void imperfect(const Verb& w, bool vos_mode, Cells<M> out) {
    clear_negatives(out);
    const Endings* endings = &ia_endings;
    Piece h_piece = w.stem_p;
    char mark = origin::REGULAR;
    if (w.theme == 'a') {
        endings = &imperfect_a_endings;
    } else if (w.bare_ir) {
        endings = &imperfect_ir_endings;
        mark = origin::IRREGULAR;
    } else if (w.bare_ser) {
        endings = &imperfect_ser;
        h_piece = {};
        mark = origin::IRREGULAR;
    } else if (w.ver) {
        endings = &imperfect_ver;  // veía, and preveía in the compounds
        h_piece = {};
    }
    const Head<M> h = head<M>(w.prefix_p, h_piece);
    for (int p = 0; p < PERSON_COUNT; ++p) {
        Writer<M> f = out.form(p);
        f.assign(h).end(entry(*endings, p, vos_mode), mark);
        if constexpr (M)
            if (w.ver) f.s->set(w.prefix.size() + 1, origin::IRREGULAR);  // the e of veía
    }
}

template <bool M>
void preterite(const Verb& w, bool vos_mode, Cells<M> out) {
    clear_negatives(out);
    const char t = w.theme;
    const string_view prefix = w.prefix;
    if (w.has_preterite_forms) {
        for (int p = 0; p < PERSON_COUNT; ++p)
            out.form(p)
                .clear()
                .put(w.prefix_p)
                .put(Piece{w.v.preterite_forms[p], set_marks(w.v.marks.preterite_forms, p, vos_mode),
                           origin::IRREGULAR});
        return;
    }
    const string_view strong = w.strong_stem;
    if (!strong.empty()) {
        const Head<M> h = head<M>(w.prefix_p, w.strong_p);
        // The stressed 1sg and 3sg: hice, hizo; after a vowel-final prefix
        // rehíce, rehízo.
        Head<M> first = t == 'a' ? head_respelled<M>(w.prefix_p, w.strong_p, 'e', t) : h;
        Head<M> third = head_respelled<M>(w.prefix_p, w.strong_p, 'o', t);  // hic: hizo
        if (const std::size_t at = hiatus_vowel(prefix, strong); at != string_view::npos) {
            first.w().set(prefix.size() + at, accented(strong[at]), origin::STEM);
            third.w().set(prefix.size() + at, accented(strong[at]), origin::STEM);
        }
        for (int p = 0; p < PERSON_COUNT; ++p) {
            static constexpr Ending eron = "eron";  // dijeron, trajeron
            const Ending& e = p == THIRD_PLURAL && last_of(strong) == 'j'
                                  ? eron
                                  : entry(strong_preterite_endings, p, vos_mode);
            out.form(p).assign(p == FIRST_SINGULAR ? first : p == THIRD_SINGULAR ? third : h).end(e);
        }
        return;
    }
    const Head<M> plain_head = head<M>(w.prefix_p, w.stem_p),
                  gerund_head = head<M>(w.prefix_p, w.gerund_stem_p);
    const bool plain = prefix.empty() && unaccented(w.infinitive);
    if (t == 'a' && !w.dar) {
        out.form(FIRST_SINGULAR)
            .clear()
            .put(w.prefix_p)
            .put_respelled(w.stem_p, 'e', t)
            .put(plain ? 'e' : E_ACUTE);
        for (int p : {SECOND_SINGULAR, FIRST_PLURAL, SECOND_PLURAL})
            out.form(p).assign(plain_head).end(entry(preterite_a_endings, p, vos_mode));
        out.form(THIRD_SINGULAR).assign(gerund_head).put(plain ? 'o' : O_ACUTE);
        out.form(THIRD_PLURAL).assign(gerund_head).put("aron");
        return;
    }
    // dar takes the endings of the other verbs: di, dio
    const char ending_mark = w.dar ? origin::IRREGULAR : origin::REGULAR;
    // leíste, oímos; but saliste
    const char link = w.stem.empty() || is_aeo(last_of(w.stem)) ? I_ACUTE : 'i';
    for (int p : {FIRST_SINGULAR, SECOND_SINGULAR, FIRST_PLURAL, SECOND_PLURAL}) {
        Writer<M> f = out.form(p);
        f.assign(plain_head);  // dar's stem d needs no respelling
        if (p == FIRST_SINGULAR) f.put(w.bare_dar || w.bare_ver ? 'i' : I_ACUTE, ending_mark);
        else f.put(link, ending_mark);
        f.end(entry(preterite_endings, p, vos_mode), ending_mark);
    }
    const string_view letters = linking_letters(prefix, w.gerund_stem, false);
    const char letters_mark = w.dar                               ? ending_mark
                              : raised_eir(w.infinitive, letters) ? origin::STEM
                                                                  : linking_mark(letters);
    out.form(THIRD_SINGULAR)
        .assign(gerund_head)
        .put(letters, letters_mark)
        .put(plain ? 'o' : O_ACUTE, ending_mark);
    out.form(THIRD_PLURAL).assign(gerund_head).put(letters, letters_mark).put("eron", ending_mark);
}

// The present subjunctive of person p, also the imperative's subjunctive rows.
template <bool M>
void subjunctive_form(const Verb& w, const SubjunctiveStems<M>& s, int p, bool vos_mode, Writer<M> f) {
    if (w.dar && !w.bare_dar) {  // desdé, desdés
        f.clear()
            .put(w.prefix_p)
            .put_accented(entry(prefixed_dar_subjunctive, p, vos_mode), origin::SPELLING);
        return;
    }
    if (w.estar) {  // esté: the stress of estar
        f.assign(is_unstressed(p) ? s.plain : s.stressed)
            .put_accented(entry(estar_subjunctive_endings, p, vos_mode), origin::IRREGULAR);
        return;
    }
    const Endings& endings = s.vowel == 'e' ? subjunctive_e_endings : subjunctive_a_endings;
    f.assign(is_unstressed(p) ? s.plain : s.stressed).end(entry(endings, p, vos_mode));
}

template <bool M>
void present_subjunctive(const Verb& w, const SubjunctiveStems<M>& s, bool vos_mode, Cells<M> out) {
    clear_negatives(out);
    for (int p = 0; p < PERSON_COUNT; ++p) {
        if (w.bare_dar)
            out.form(p).clear().put_accented(entry(dar_subjunctive, p, vos_mode), origin::SPELLING);
        else subjunctive_form(w, s, p, vos_mode, out.form(p));
    }
}

template <bool M>
void imperfect_subjunctive(const Verb& w, bool vos_mode, Cells<M> out) {
    clear_negatives(out);
    const bool dar_estar_andar = w.dar || w.estar || w.andar;
    Head<M> base;
    base.w().put(w.prefix_p);
    if (w.has_preterite_forms) {
        // fueron without "eron"
        const string_view third_plural = w.v.preterite_forms[THIRD_PLURAL];
        base.w().put(Piece{third_plural, set_marks(w.v.marks.preterite_forms, THIRD_PLURAL, vos_mode),
                           origin::IRREGULAR},
                     third_plural.size() >= 4 ? third_plural.size() - 4 : 0);
    } else {
        const bool strong = !w.strong_stem.empty();
        const Piece& b = strong ? w.strong_p : w.gerund_stem_p;
        base.w().put(b);
        if (w.theme != 'a' || dar_estar_andar) {
            const string_view letters = linking_letters(w.prefix, b.text, strong);
            base.w().put(letters, w.dar                               ? origin::IRREGULAR
                                  : raised_eir(w.infinitive, letters) ? origin::STEM
                                                                      : linking_mark(letters));
        }
    }
    // the vowel before "ra": a for the a-verbs but dar, estar and andar
    const Endings& endings = w.theme == 'a' && !dar_estar_andar ? ra_a_endings : ra_e_endings;
    const char mark = w.dar ? origin::IRREGULAR : origin::REGULAR;
    for (int p = 0; p < PERSON_COUNT; ++p) out.form(p).assign(base).end(entry(endings, p, vos_mode), mark);
}

// prefix + imperative_singular; a closing a, e or o + n of a word of more
// than one syllable takes the accent (compón, detén; pon and ten stay), and
// so does the ve of a compound of ver (prevé).
template <bool M>
void imperative_singular(const Verb& w, Writer<M> f) {
    f.clear().put(w.prefix_p).put(w.imperative_p);
    const FormText& text = f.t;
    const std::size_t n = text.size();
    if (w.ver && !w.prefix.empty() && text.back() == 'e') {
        f.accent(n - 1);
        return;
    }
    if (n < 2 || text[n - 1] != 'n' || !is_aeo(text[n - 2])) return;
    if (syllable_count(text) >= 2) f.accent(n - 2);
}

template <bool M>
void imperative(const Verb& w, const SubjunctiveStems<M>& s, bool vos_mode, Cells<M> out) {
    clear(out);
    if (w.bare_dar) {
        for (int p = SECOND_SINGULAR; p < PERSON_COUNT; ++p) {
            out.form(p).clear().put_accented(entry(dar_imperative, p, vos_mode), origin::SPELLING);
            out.negative(p).clear().put_accented(entry(dar_negative_imperative, p, vos_mode),
                                                 origin::SPELLING);
        }
        return;
    }
    for (int p = SECOND_SINGULAR; p < PERSON_COUNT; ++p) {
        if (p == FIRST_PLURAL && w.bare_ir) {
            out.form(p).clear().put("vamos", origin::IRREGULAR);
            out.negative(p).clear().put("vayamos", origin::IRREGULAR);
        } else if (p == SECOND_SINGULAR) {
            imperative_singular(w, out.form(p));
            if (w.dar)
                out.form(p)
                    .clear()
                    .put(w.prefix_p)
                    .put_accented("dá"_cp437, origin::SPELLING);  // desdá: bare dar is done above
            subjunctive_form(w, s, p, vos_mode, out.negative(p));
        } else if (p == SECOND_PLURAL) {
            // hablad, reíd; vos hablá, reí
            const string_view inf = w.infinitive;
            Writer<M> f = out.form(p);
            f.clear().put(w.prefix_p).put(inf.substr(0, inf.size() >= 2 ? inf.size() - 2 : 0));
            const char y = second_last_of(inf);
            if (vos_mode && w.bare_ir) {
                f.clear().put("andá"_cp437,
                              origin::IRREGULAR);  // ir has no vos imperative: andá stands in for it
            } else if (vos_mode) {
                if (y) f.put(w.bare_ver ? y : accented(y));  // ve: a monosyllable
            } else {
                if (y) f.put(y);
                f.put('d');
            }
            subjunctive_form(w, s, p, vos_mode, out.negative(p));
        } else {
            subjunctive_form(w, s, p, vos_mode, out.form(p));
        }
    }
}

template <bool M>
void participles(const Verb& w, Cells<M> out) {
    clear(out);
    const string_view prefix = w.prefix, g = w.gerund_stem;
    Writer<M> gerund = out.form(GERUND);
    gerund.put(w.prefix_p);
    if (!w.stem.empty()) gerund.put(w.gerund_stem_p);
    if (w.theme == 'a') {
        gerund.put("ando");
    } else if (prefix.empty() && w.stem.empty()) {
        gerund.put('y', origin::SPELLING).put("endo");  // ir
    } else {
        switch (last_of(g)) {
        case 'a':
        case 'e':
        case 'o': gerund.put('y', origin::SPELLING).put("endo"); break;
        case 'l': gerund.put(second_last_of(g) == 'l' ? "endo" : "iendo"); break;
        case 'y':
        case N_TILDE: gerund.put("endo"); break;
        default:
            if (raised_eir(w.infinitive, "i")) gerund.put('i', origin::STEM).put("endo");  // riendo
            else gerund.put("iendo");
            break;
        }
    }

    Writer<M> past = out.form(PAST_PARTICIPLE);
    past.put(w.prefix_p);
    if ((prefix == "ben" || prefix == "mal") && w.infinitive == "decir") {
        past.put("decido");
    } else if (!w.participle.empty()) {
        past.put(w.participle_p);
    } else {
        past.put(w.stem_p);
        if (w.theme == 'a') past.put("ado");
        else if (second_last_of(w.infinitive) == I_ACUTE || is_aeo(last_of(w.stem)))
            past.put("ído"_cp437);  // reído, caído, leído
        else past.put("ido");
    }
}

template <bool M>
Cells<M> cells(TenseForms& out, TenseSpans* spans) {
    return {out, spans};
}

// A form of one syllable as the 2010 rules count them (ui and a weak
// vowel beside a strong one are one) is written without accent: huis,
// hui, guiais, fieis, riais, vos fias.  A hiatus keeps it (huía, reí), and
// so does a monosyllable's own (dé, sé): neither is one of those.
void drop_monosyllable_accents(TenseForms& out) {
    for (TenseCell& c : out.cell)
        for (FormText* f : {&c.form, &c.negative}) {
            bool accent = false;
            for (char ch : f->view())
                if (plain_of(static_cast<unsigned char>(ch)) != static_cast<unsigned char>(ch)) accent = true;
            if (!accent || f->view().find(' ') != string_view::npos) continue;
            const FormText plain = monosyllable_spelling(*f);
            if (!plain.empty()) *f = plain;
        }
}

// What every row asks of one verb, worked out once: the record's fields
// (its prefix marked as the student sees it when M), the subjunctive stems,
// the participles and the infinitive, each with its marks when M.
template <bool M>
struct VerbRows {
    Verb w;
    SubjunctiveStems<M> stems;
    TenseForms participle_forms;
    std::conditional_t<M, TenseSpans, NoMarks> participle_spans;
    Head<M> infinitive;

    explicit VerbRows(const VerbAnalysis& v)
        : w(v, M ? v.marks.prefix : origin::PREFIX), stems(w.subjunctive_stems<M>()) {
        participles(w, cells());
        // as entered: voy a podrir, though podrir is conjugated as pudrir
        const string_view entered = v.entered;
        infinitive = head<M>(w.prefix_p, entered.size() > w.prefix.size() && entered.starts_with(w.prefix)
                                             ? Piece{entered.substr(w.prefix.size()), {}}
                                             : Piece{w.infinitive, {}});
    }
    Cells<M> cells() {
        if constexpr (M) return {participle_forms, &participle_spans};
        else return {participle_forms, nullptr};
    }
    // The main verb's form a periphrasis takes.
    Piece main_form(MainForm form) const {
        if (form == MainForm::INFINITIVE) return infinitive.piece();
        const int c = form == MainForm::PRESENT_PARTICIPLE ? GERUND : PAST_PARTICIPLE;
        if constexpr (M) return {participle_forms.cell[c].form, participle_spans.form[c]};
        else return {participle_forms.cell[c].form, {}};
    }
};

// The verb's forms of a simple tense.
template <bool M>
void simple_forms(SimpleTense tense, const VerbRows<M>& r, bool vos_mode, Cells<M> out) {
    const Verb& w = r.w;
    switch (tense) {
    case SimpleTense::PRESENT: present(w, vos_mode, out); break;
    case SimpleTense::FUTURE: future(w, vos_mode, out); break;
    case SimpleTense::IMPERFECT: imperfect(w, vos_mode, out); break;
    case SimpleTense::PRETERITE: preterite(w, vos_mode, out); break;
    case SimpleTense::PRESENT_SUBJUNCTIVE: present_subjunctive(w, r.stems, vos_mode, out); break;
    case SimpleTense::IMPERFECT_SUBJUNCTIVE: imperfect_subjunctive(w, vos_mode, out); break;
    case SimpleTense::CONDITIONAL: conditional(w, vos_mode, out); break;
    case SimpleTense::IMPERATIVE: imperative(w, r.stems, vos_mode, out); break;
    case SimpleTense::PARTICIPLES:
        out.f = r.participle_forms;
        if constexpr (M) *out.s = r.participle_spans;
        break;
    }
    drop_monosyllable_accents(out.f);
}

// The theme vowel of an infinitive (a, e or i, also i for -ír).
char theme_of(string_view infinitive) {
    const char t = second_last_of(infinitive);
    return t == 'a' || t == 'e' ? t : 'i';
}

// An auxiliary's forms of a simple tense, as its own row shows them.
void build_auxiliary(string_view verb, SimpleTense tense, bool vos_mode, TenseForms& out) {
    VerbAnalysis a;
    start_analysis(a, verb, theme_of(verb));
    analyse_verb(a, vos_mode);
    simple_forms(tense, VerbRows<false>(a), vos_mode, cells<false>(out, nullptr));
}

// The forms of the auxiliaries the tense table names, built once for each
// mode; nullptr for another.
const TenseForms* table_auxiliary(string_view verb, SimpleTense tense, bool vos_mode) {
    struct Built {
        string_view verb;
        SimpleTense tense;
        TenseForms forms[2];
    };
    struct Table {
        Built row[TENSE_COUNT];
        int count = 0;
    };
    static const Table* const table = [] {
        static Table t;
        for (const Tense& row : tenses) {
            if (!row.auxiliary.any()) continue;
            Built& b = t.row[t.count++];
            b.verb = row.auxiliary.verb;
            b.tense = row.simple;
            for (int mode = 0; mode < 2; ++mode) build_auxiliary(b.verb, b.tense, mode == 1, b.forms[mode]);
        }
        return &t;
    }();
    for (int i = 0; i < table->count; ++i)
        if (table->row[i].verb == verb && table->row[i].tense == tense) return &table->row[i].forms[vos_mode];
    return nullptr;
}

// A periphrasis's cells: the auxiliary (regular), what stands between, the
// main verb's form.
template <bool M>
void periphrasis(const Tense& tense, const TenseForms& aux, const VerbRows<M>& r, Cells<M> out) {
    const Piece main = r.main_form(tense.auxiliary.main);
    for (int p = 0; p < PERSON_COUNT; ++p) {
        Writer<M> f = out.form(p).clear();
        out.negative(p).clear();
        if (aux.cell[p].form.empty()) continue;
        f.put(aux.cell[p].form).put(' ');
        if (!tense.auxiliary.between.empty()) f.put(tense.auxiliary.between).put(' ');
        f.put(main);
    }
}

// The one builder of every row: its forms, and their marks when M.
template <bool M>
void row_forms(const Tense& tense, const VerbRows<M>& r, bool vos_mode, Cells<M> out) {
    if (!tense.auxiliary.any()) {
        simple_forms(tense.simple, r, vos_mode, out);
        return;
    }
    if (const TenseForms* aux = table_auxiliary(tense.auxiliary.verb, tense.simple, vos_mode)) {
        periphrasis(tense, *aux, r, out);
        return;
    }
    TenseForms aux;
    build_auxiliary(tense.auxiliary.verb, tense.simple, vos_mode, aux);
    periphrasis(tense, aux, r, out);
}

}  // namespace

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
            const bool prev_apart =
                prev == letter::I_ACUTE || prev == letter::U_ACUTE || i - 1 == stressed_weak;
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
            if (j < word.size() && counted_vowel(word, j) &&
                is_strong_vowel(static_cast<unsigned char>(word[j])))
                accent = true;
    if (accent) w.set(at, static_cast<char>(acute_of(stressed_vowel)));
    return w;
}

namespace {

// The pronoun of a person (te for vos).
std::string_view person_pronoun(int cell, bool vos_mode) {
    static constexpr std::string_view pronouns[PERSON_COUNT] = {"me", "te", "se", "nos", "os", "se"};
    return cell == SECOND_PLURAL && vos_mode ? "te" : pronouns[cell];
}

}  // namespace

FormText with_pronoun(const Tense& tense, int cell, bool negative, bool vos_mode, std::string_view form) {
    if (form.empty() || cell < 0 || cell >= PERSON_COUNT) return form;
    const std::string_view pronoun = person_pronoun(cell, vos_mode);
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

bool lacks_tense(const VerbAnalysis& v, const Tense& tense) {
    const string_view prefix = v.prefix.view(), bare = v.infinitive.view();
    for (const KeyValue& row : lacking_tenses) {
        if (row.key.size() != prefix.size() + bare.size() || !row.key.starts_with(prefix) ||
            !row.key.ends_with(bare))
            continue;
        // The row by its name, and a periphrasis by its simple tense's too.
        string_view simple_name = tense.name;
        if (tense.auxiliary.any())
            for (const Tense& simple : tenses)
                if (!simple.auxiliary.any() && simple.simple == tense.simple) simple_name = simple.name;
        for (string_view rest = row.value; !rest.empty();) {
            const std::size_t blank = rest.find(' ');
            const string_view name = rest.substr(0, blank);
            if (name == tense.name || name == simple_name) return true;
            rest = blank == string_view::npos ? string_view{} : rest.substr(blank + 1);
        }
        return false;
    }
    return false;
}

FormText with_attached_pronoun(const Tense& tense, int cell, bool vos_mode, std::string_view form) {
    if (!tense.auxiliary.pronoun_attaches() || tense.layout != TenseLayout::PERSONS || cell < 0 ||
        cell >= PERSON_COUNT)
        return {};
    const std::size_t blank = form.rfind(' ');
    if (blank == std::string_view::npos) return {};
    FormText out = form.substr(0, blank + 1);
    out += attach_pronoun(form.substr(blank + 1), 0, person_pronoun(cell, vos_mode));
    return out;
}

namespace {

// The cells of a tense the verb lacks, emptied.
void blank_lacking(const Tense& tense, const VerbAnalysis& v, TenseForms& out, TenseSpans* spans) {
    if (!lacks_tense(v, tense)) return;
    for (int c = 0; c < PERSON_COUNT; ++c) {
        out.cell[c].form.clear();
        out.cell[c].negative.clear();
        if (spans) {
            spans->form[c].clear();
            spans->negative[c].clear();
        }
    }
}

// The pronoun of a pronominal verb added to each cell of a row.
void add_pronouns(const Tense& tense, bool vos_mode, TenseForms& out) {
    for (int c = tense.first_cell; c < tense.end_cell; ++c) {
        TenseCell& cell = out.cell[c];
        cell.form = with_pronoun(tense, c, false, vos_mode, cell.form);
        if (cell.has_negative()) cell.negative = with_pronoun(tense, c, true, vos_mode, cell.negative);
    }
}

}  // namespace

void build_tense(const Tense& tense, const VerbAnalysis& v, bool vos_mode, bool reflexive, TenseForms& out) {
    row_forms(tense, VerbRows<false>(v), vos_mode, cells<false>(out, nullptr));
    if (lacks_tense(v, tense)) blank_lacking(tense, v, out, nullptr);
    else if (reflexive) add_pronouns(tense, vos_mode, out);
}

void build_all(const VerbAnalysis& v, bool vos_mode, Conjugation& out, bool reflexive) {
    const VerbRows<false> r(v);
    for (int t = 0; t < TENSE_COUNT; ++t) {
        row_forms(tenses[t], r, vos_mode, cells<false>(out.tense[t], nullptr));
        if (lacks_tense(v, tenses[t])) blank_lacking(tenses[t], v, out.tense[t], nullptr);
        else if (reflexive) add_pronouns(tenses[t], vos_mode, out.tense[t]);
    }
}

namespace {

// The marks of with_pronoun's result from those of the form it was made
// of: the pronoun and its space regular, an attached one too (acuéstate),
// the accent it asks for a spelling change.
void pronoun_spans(std::string_view form, const SpanText& marks, std::string_view result, SpanText& out) {
    out.clear();
    if (marks.size() != form.size()) return;
    if (result.size() > form.size() && result.ends_with(form)) {  // me acuesto
        fill(out, origin::REGULAR, result.size() - form.size());
        out += marks.view();
        return;
    }
    for (std::size_t i = 0; i < result.size(); ++i) {
        char m = origin::REGULAR;
        if (i < form.size() && plain_of(static_cast<unsigned char>(result[i])) ==
                                   plain_of(static_cast<unsigned char>(form[i]))) {
            m = marks[i];
            if (result[i] != form[i] &&
                result[i] != static_cast<char>(plain_of(static_cast<unsigned char>(result[i]))) &&
                m == origin::REGULAR)
                m = origin::SPELLING;
        }
        out.push_back(m);
    }
}

// Marks as the output shows them: one a letter (a form's marks of another
// length, which no builder writes, shown regular), a stem kept respelled
// shown as the spelling change it is.
void settle(const FormText& form, SpanText& marks, bool stored) {
    if (marks.size() != form.size()) {
        marks.clear();
        fill(marks, origin::REGULAR, form.size());
        return;
    }
    if (!stored) return;
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i] == origin::STORED) marks.set(i, origin::SPELLING);
}

}  // namespace

namespace {

// The marks of the verb's forms settled as they are shown, the pronoun
// added to them when reflexive.
void finish_spans(const Tense& tense, const VerbAnalysis& v, bool vos_mode, bool reflexive, TenseForms& out,
                  TenseSpans& spans) {
    // only the subjunctive stem has a stem kept respelled
    const bool stored = v.marks.subjunctive_stem.view().find(origin::STORED) != std::string_view::npos;
    for (int c = 0; c < PERSON_COUNT; ++c) {
        TenseCell& cell = out.cell[c];
        settle(cell.form, spans.form[c], stored);
        settle(cell.negative, spans.negative[c], stored);
        if (!reflexive || c < tense.first_cell || c >= tense.end_cell) continue;
        const FormText form = cell.form, negative = cell.negative;
        const SpanText form_marks = spans.form[c], negative_marks = spans.negative[c];
        cell.form = with_pronoun(tense, c, false, vos_mode, form);
        pronoun_spans(form, form_marks, cell.form, spans.form[c]);
        settle(cell.form, spans.form[c], stored);
        if (cell.has_negative()) {
            cell.negative = with_pronoun(tense, c, true, vos_mode, negative);
            pronoun_spans(negative, negative_marks, cell.negative, spans.negative[c]);
            settle(cell.negative, spans.negative[c], stored);
        }
    }
}

}  // namespace

void build_tense_spans(const Tense& tense, const VerbAnalysis& v, bool vos_mode, bool reflexive,
                       TenseForms& out, TenseSpans& spans) {
    row_forms(tense, VerbRows<true>(v), vos_mode, cells<true>(out, &spans));
    finish_spans(tense, v, vos_mode, reflexive, out, spans);
    blank_lacking(tense, v, out, &spans);
}

void build_all_spans(const VerbAnalysis& v, bool vos_mode, Conjugation& out, bool reflexive,
                     ConjugationSpans& spans) {
    const VerbRows<true> r(v);
    for (int t = 0; t < TENSE_COUNT; ++t) {
        row_forms(tenses[t], r, vos_mode, cells<true>(out.tense[t], &spans.tense[t]));
        finish_spans(tenses[t], v, vos_mode, reflexive, out.tense[t], spans.tense[t]);
        blank_lacking(tenses[t], v, out.tense[t], &spans.tense[t]);
    }
}
