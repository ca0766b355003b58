// The tense builders.  Each form is prefix + stem (respelled where the
// ending's vowel asks for it) + ending, written straight into its buffer.
// What every tense asks of the record (lengths, which verb it is) is
// worked out once per verb, in a Verb.
#include "tenses.h"

#include <cstring>
#include <string>

#include "cp437.h"
#include "tables.h"

namespace {

constexpr char A_ACUTE = '\xA0';
constexpr char E_ACUTE = '\x82';
constexpr char I_ACUTE = '\xA1';
constexpr char O_ACUTE = '\xA2';
constexpr char U_ACUTE = '\xA3';
constexpr char N_TILDE = '\xA4';
constexpr char U_DIAERESIS = '\x81';

// A piece of text and its length.
struct Piece {
    const char* s;
    std::size_t n;
};

constexpr Piece piece(const char* s) { return {s, std::char_traits<char>::length(s)}; }

// A record field: short, so a plain loop beats a call.
Piece field(const char* s) {
    std::size_t n = 0;
    while (s[n]) ++n;
    return {s, n};
}

// A short fixed text (an ending), zero-padded so that it is copied in
// one move of its whole array.
struct Ending {
    char s[8];
    std::size_t n;
};

consteval Ending ending(const char* text) {
    Ending e{};
    while (text[e.n]) {
        e.s[e.n] = text[e.n];
        ++e.n;
    }
    return e;
}

// Ending tables, 1sg to 3pl; vos_2pl replaces form[4] in vos mode.
struct Endings {
    Ending form[6];
    Ending vos_2pl;
};

constexpr Ending NONE = ending("");

constexpr Endings person_endings = {
    {ending(""), ending("s"), ending(""), ending("mos"), ending("is"), ending("n")}, ending("s")};
constexpr Endings future_endings = {
    {ending("é"_cp437), ending("ás"_cp437), ending("á"_cp437), ending("emos"), ending("éis"_cp437),
     ending("án"_cp437)},
    ending("és"_cp437)};
constexpr Endings preterite_endings = {
    {ending(""), ending("ste"), ending("ó"_cp437), ending("mos"), ending("steis"), ending("ron")},
    ending("stes")};
constexpr Endings strong_preterite_endings = {
    {ending("e"), ending("iste"), ending("o"), ending("imos"), ending("isteis"), ending("ieron")},
    ending("istes")};

// dar without prefix; NONE where the table has no entry.
constexpr Endings dar_subjunctive = {
    {ending("dé"_cp437), ending("des"), ending("dé"_cp437), ending("demos"), ending("deis"),
     ending("den")},
    ending("des")};
constexpr Endings dar_imperative = {
    {NONE, ending("da"), ending("dé"_cp437), ending("demos"), ending("dad"), ending("den")},
    ending("dá"_cp437)};
constexpr Endings dar_negative_imperative = {
    {NONE, ending("des"), NONE, NONE, ending("deis"), NONE}, ending("des")};

// The other fixed pieces of the forms.
constexpr Ending EMPTY = ending("");
constexpr Ending I = ending("i");
constexpr Ending Y = ending("y");
constexpr Ending BA = ending("ba");
constexpr Ending RA = ending("ra");
constexpr Ending IA = ending("ía"_cp437);
constexpr Ending ERA = ending("era");
constexpr Ending ERA_1PL = ending("éra"_cp437);
constexpr Ending VE = ending("ve");
constexpr Ending I_MOS = ending("imos");
constexpr Ending I_ACUTE_MOS = ending("ímos"_cp437);
constexpr Ending I_ACUTE_S = ending("ís"_cp437);
constexpr Ending ARON = ending("aron");
constexpr Ending ERON = ending("eron");
constexpr Ending E_PLAIN = ending("e");
constexpr Ending E_ACCENTED = ending("é"_cp437);
constexpr Ending O_PLAIN = ending("o");
constexpr Ending O_ACCENTED = ending("ó"_cp437);
constexpr Ending ANDO = ending("ando");
constexpr Ending YENDO = ending("yendo");
constexpr Ending ENDO = ending("endo");
constexpr Ending IENDO = ending("iendo");
constexpr Ending ADO = ending("ado");
constexpr Ending IDO = ending("ido");
constexpr Ending IDO_ACCENTED = ending("ído"_cp437);
constexpr Ending DECIDO = ending("decido");
constexpr Ending VAMOS = ending("vamos");
constexpr Ending VAYAMOS = ending("vayamos");
constexpr Ending EIR = ending("eír"_cp437);

constexpr const Ending& entry(const Endings& table, int p, bool vos_mode) {
    return p == 4 && vos_mode ? table.vos_2pl : table.form[p];
}

// A prefix + stem that several forms begin with, zero-padded to the size
// of a form so that it is copied in one move.
struct Head {
    char text[FORM_CAP] = {};
    std::size_t n = 0;
    Piece piece() const { return {text, n}; }
};

// A form written straight into its buffer, always zero-terminated.  Text
// beyond FORM_CAP - 1 letters is cut.
class Form {
public:
    explicit Form(char (&dst)[FORM_CAP]) : buf_(dst) { buf_[0] = 0; }
    Form(char (&dst)[FORM_CAP], const Head& head) : buf_(dst), n_(head.n) {
        std::memcpy(buf_, head.text, FORM_CAP);
    }

    Form& add(Piece p) {
        const std::size_t k = p.n < LIMIT - n_ ? p.n : LIMIT - n_;
        std::memcpy(buf_ + n_, p.s, k);
        n_ += k;
        buf_[n_] = 0;
        return *this;
    }
    Form& add(const Ending& e) {
        if (n_ + sizeof e.s > FORM_CAP) return add(Piece{e.s, e.n});
        std::memcpy(buf_ + n_, e.s, sizeof e.s);  // the padding ends the text
        n_ += e.n;
        return *this;
    }
    Form& add(const Head& h) { return add(h.piece()); }
    Form& add(char c) {
        if (n_ < LIMIT) buf_[n_++] = c;
        buf_[n_] = 0;
        return *this;
    }
    // Append p as it is spelled before next_vowel; the text already in
    // the form (the prefix) is not touched.
    Form& add_respelled(Piece p, char next_vowel, char theme_vowel) {
        char work[FORM_CAP + 1];  // respell_stem may add a letter
        const std::size_t k = p.n < FORM_CAP - 1 ? p.n : FORM_CAP - 1;
        std::memcpy(work, p.s, k);
        work[k] = 0;
        respell_stem(work, next_vowel, theme_vowel);
        return add(Piece{work, std::strlen(work)});
    }

    std::size_t size() const { return n_; }

private:
    static constexpr std::size_t LIMIT = FORM_CAP - 1;
    char* buf_;
    std::size_t n_ = 0;
};

// The head a + b.
Head head(Piece a, Piece b) {
    Head h;
    h.n = Form(h.text).add(a).add(b).size();
    return h;
}

// The head a + b respelled for next_vowel.
Head head_respelled(Piece a, Piece b, char next_vowel, char theme_vowel) {
    Head h;
    h.n = Form(h.text).add(a).add_respelled(b, next_vowel, theme_vowel).size();
    return h;
}

bool same(Piece a, const char* b) {
    const Piece c = piece(b);
    return a.n == c.n && std::memcmp(a.s, c.s, c.n) == 0;
}

char last_of(Piece p) { return p.n ? p.s[p.n - 1] : 0; }
char second_last_of(Piece p) { return p.n >= 2 ? p.s[p.n - 2] : 0; }

bool ends_with(Piece s, const Ending& tail) {
    return s.n >= tail.n && std::memcmp(s.s + s.n - tail.n, tail.s, tail.n) == 0;
}

bool is_aeo(char c) { return c == 'a' || c == 'e' || c == 'o'; }

bool is_vowel(char c) {
    switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u':
    case A_ACUTE: case E_ACUTE: case I_ACUTE: case O_ACUTE: case U_ACUTE: case U_DIAERESIS:
        return true;
    default:
        return false;
    }
}

char accented(char c) {
    switch (c) {
    case 'a': return A_ACUTE;
    case 'e': return E_ACUTE;
    case 'i': return I_ACUTE;
    case 'o': return O_ACUTE;
    default: return c;
    }
}

// Infinitives whose 1sg and 3sg preterite take no accent: fie, fio, rio.
bool unaccented(Piece inf) {
    if (inf.n == 4 && inf.s[1] == 'i' && inf.s[2] == 'a') return true;
    static constexpr Piece list[] = {piece("criar"), piece("guiar"), piece("triar"),
                                     piece("reír"_cp437), piece("freír"_cp437), piece("dar"),
                                     piece("ver")};
    for (const Piece& w : list)
        if (inf.n == w.n && std::memcmp(inf.s, w.s, w.n) == 0) return true;
    return false;
}

// The stems of the present subjunctive and the imperative, prefix in
// front, respelled for the subjunctive vowel: A for the stressed persons,
// B for 1pl and 2pl.
struct SubjunctiveStems {
    char vowel;
    Head stressed;
    Head plain;
};

// What the tenses ask of one analysed verb, worked out once.
struct Verb {
    const VerbAnalysis& v;
    char t;  // theme vowel
    Piece prefix, infinitive, stem, present_stem, gerund_stem, future_stem;
    Piece subjunctive_stem, strong_stem, imperative_singular, participle;
    bool has_present_forms, has_preterite_forms;
    // The bare infinitive is ir, ser ...; bare_*: and no prefix came off.
    bool ir, ser, ver, dar, estar, andar;
    bool bare_ir, bare_ser, bare_ver, bare_dar;

    explicit Verb(const VerbAnalysis& record)
        : v(record),
          t(record.theme_ending[0]),
          prefix(field(record.prefix)),
          infinitive(field(record.infinitive)),
          stem(field(record.stem)),
          present_stem(field(record.present_stem)),
          gerund_stem(field(record.gerund_stem)),
          future_stem(field(record.future_stem)),
          subjunctive_stem(field(record.subjunctive_stem)),
          strong_stem(field(record.strong_preterite_stem)),
          imperative_singular(field(record.imperative_singular)),
          participle(field(record.participle)),
          has_present_forms(record.present_forms[0][0] != 0),
          has_preterite_forms(record.preterite_forms[0][0] != 0),
          ir(same(infinitive, "ir")),
          ser(same(infinitive, "ser")),
          ver(same(infinitive, "ver")),
          dar(same(infinitive, "dar")),
          estar(same(infinitive, "estar")),
          andar(same(infinitive, "andar")),
          bare_ir(ir && prefix.n == 0),
          bare_ser(ser && prefix.n == 0),
          bare_ver(ver && prefix.n == 0),
          bare_dar(dar && prefix.n == 0) {}

    void subjunctive_stems(SubjunctiveStems& s) const {
        s.vowel = t == 'a' ? 'e' : 'a';
        if (subjunctive_stem.n) {
            s.stressed = head_respelled(prefix, subjunctive_stem, s.vowel, t);
            s.plain = s.stressed;
            return;
        }
        s.stressed = head_respelled(prefix, present_stem, s.vowel, t);
        // A gerund stem from the table serves only the gerund of an e-verb
        // (pud: pudiendo, but podamos).
        const bool table_gerund = t == 'e' && lookup(gerund_stem_table, v.infinitive) != nullptr;
        Head b;
        b.n = Form(b.text).add(table_gerund ? stem : gerund_stem)
                  .add(ends_with(infinitive, EIR) ? I : EMPTY)
                  .size();
        s.plain = head_respelled(prefix, b.piece(), s.vowel, t);
    }
};

// prefix + base ends in "ll" (bull, mal + l).
bool joined_ends_ll(Piece prefix, Piece base) {
    if (last_of(base) != 'l') return false;
    return base.n >= 2 ? base.s[base.n - 2] == 'l' : last_of(prefix) == 'l';
}

// Letters between the base of a third-person preterite or an imperfect
// subjunctive and its ending: leyó, huyó, salió, bulló.  A j takes none
// only after a strong preterite stem (dijo, but tejió).
const Ending& linking_letters(Piece prefix, Piece base, bool strong_base) {
    if (base.n == 0) return Y;
    switch (last_of(base)) {
    case 'a': case 'e': case 'o': return Y;
    case 'y': case N_TILDE: return EMPTY;
    case 'j': return strong_base ? EMPTY : I;
    case 'l': return joined_ends_ll(prefix, base) ? EMPTY : I;
    default: return I;
    }
}

void present(const Verb& w, bool vos_mode, PersonForms& out) {
    const char t = w.t;
    if (w.has_present_forms) {
        for (int p = 0; p < 6; ++p) Form(out.form[p]).add(w.prefix).add(field(w.v.present_forms[p]));
        return;
    }
    const Piece first = w.subjunctive_stem.n ? w.subjunctive_stem : w.present_stem;
    Form(out.form[0]).add(w.prefix).add_respelled(first, 'o', t).add('o');
    const Head stressed = head(w.prefix, w.present_stem), plain = head(w.prefix, w.stem);
    const bool accented_i = second_last_of(w.infinitive) == I_ACUTE;
    for (int p = 1; p < 6; ++p) {
        Form f(out.form[p], p == 3 || p == 4 ? plain : stressed);
        if (t == 'i') {
            if (p == 3)
                f.add(accented_i ? I_ACUTE_MOS : I_MOS);
            else if (p == 4)
                f.add(I_ACUTE_S);
            else
                f.add('e').add(person_endings.form[p]);
        } else if (p == 4) {
            f.add(t == 'a' ? A_ACUTE : E_ACUTE).add(entry(person_endings, p, vos_mode));
        } else {
            f.add(t).add(person_endings.form[p]);
        }
    }
}

void future(const Verb& w, bool vos_mode, PersonForms& out) {
    const Head h = head(w.prefix, w.future_stem);
    for (int p = 0; p < 6; ++p) Form(out.form[p], h).add(entry(future_endings, p, vos_mode));
}

void conditional(const Verb& w, bool vos_mode, PersonForms& out) {
    const Head h = head(w.prefix, w.future_stem);
    for (int p = 0; p < 6; ++p) Form(out.form[p], h).add(IA).add(entry(person_endings, p, vos_mode));
}

void imperfect(const Verb& w, bool vos_mode, PersonForms& out) {
    const char t = w.t;
    const Head h = head(w.prefix, w.stem);
    for (int p = 0; p < 6; ++p) {
        const Ending& ending = entry(person_endings, p, vos_mode);
        if (t == 'a' || w.bare_ir) {
            char vowel = t;
            if (p == 3) vowel = t == 'a' ? A_ACUTE : I_ACUTE;
            if (p == 4) vowel = t == 'a' ? 'a' : 'i';
            Form(out.form[p], h).add(vowel).add(BA).add(ending);
        } else if (w.bare_ser) {
            Form(out.form[p]).add(p == 3 ? ERA_1PL : ERA).add(ending);
        } else if (w.bare_ver) {
            Form(out.form[p]).add(VE).add(IA).add(ending);
        } else {
            Form(out.form[p], h).add(IA).add(ending);
        }
    }
}

void preterite(const Verb& w, bool vos_mode, PersonForms& out) {
    const char t = w.t;
    const Piece P = w.prefix;
    if (w.has_preterite_forms) {
        for (int p = 0; p < 6; ++p) Form(out.form[p]).add(P).add(field(w.v.preterite_forms[p]));
        return;
    }
    const Piece K = w.strong_stem;
    if (K.n) {
        const Head h = head(P, K);
        const Head first = t == 'a' ? head_respelled(P, K, 'e', t) : h;
        const Head third = head_respelled(P, K, 'o', t);  // hic: hizo
        for (int p = 0; p < 6; ++p)
            Form(out.form[p], p == 0 ? first : p == 2 ? third : h)
                .add(p == 5 && last_of(K) == 'j' ? ERON : entry(strong_preterite_endings, p, vos_mode));
        return;
    }
    const Piece stem = w.stem;
    const Head plain_head = head(P, stem), gerund_head = head(P, w.gerund_stem);
    const bool plain = P.n == 0 && unaccented(w.infinitive);
    if (t == 'a' && !w.dar) {
        Form(out.form[0]).add(P).add_respelled(stem, 'e', t).add(plain ? E_PLAIN : E_ACCENTED);
        for (int p : {1, 3, 4}) Form(out.form[p], plain_head).add('a').add(entry(preterite_endings, p, vos_mode));
        Form(out.form[2], gerund_head).add(plain ? O_PLAIN : O_ACCENTED);
        Form(out.form[5], gerund_head).add(ARON);
        return;
    }
    // leíste, oímos; but saliste
    const char link = stem.n == 0 || is_aeo(last_of(stem)) ? I_ACUTE : 'i';
    for (int p : {0, 1, 3, 4}) {
        Form f(out.form[p], plain_head);  // dar's stem d needs no respelling
        if (p == 0)
            f.add(w.bare_dar || w.bare_ver ? 'i' : I_ACUTE);
        else
            f.add(link);
        f.add(entry(preterite_endings, p, vos_mode));
    }
    const Ending& letters = linking_letters(P, w.gerund_stem, false);
    Form(out.form[2], gerund_head).add(letters).add(plain ? O_PLAIN : O_ACCENTED);
    Form(out.form[5], gerund_head).add(letters).add(ERON);
}

// The present subjunctive of person p, also the imperative's subjunctive rows.
void subjunctive_form(const Verb& w, const SubjunctiveStems& s, int p, bool vos_mode,
                      char (&dst)[FORM_CAP]) {
    Form f(dst, p == 3 || p == 4 ? s.plain : s.stressed);
    if (p == 4)
        f.add(w.t == 'a' ? E_ACUTE : A_ACUTE);
    else if (w.estar && p != 3)
        f.add(E_ACUTE);
    else
        f.add(s.vowel);
    f.add(entry(person_endings, p, vos_mode));
}

void present_subjunctive(const Verb& w, const SubjunctiveStems& s, bool vos_mode, PersonForms& out) {
    for (int p = 0; p < 6; ++p) {
        if (w.bare_dar)
            Form(out.form[p]).add(entry(dar_subjunctive, p, vos_mode));
        else
            subjunctive_form(w, s, p, vos_mode, out.form[p]);
    }
}

void imperfect_subjunctive(const Verb& w, bool vos_mode, PersonForms& out) {
    const bool dar_estar_andar = w.dar || w.estar || w.andar;
    Head h;
    Form base(h.text);
    base.add(w.prefix);
    if (w.has_preterite_forms) {
        // fueron without "eron"
        const Piece third_plural = field(w.v.preterite_forms[5]);
        base.add(Piece{third_plural.s, third_plural.n >= 4 ? third_plural.n - 4 : 0});
    } else {
        const bool strong = w.strong_stem.n != 0;
        const Piece b = strong ? w.strong_stem : w.gerund_stem;
        base.add(b);
        if (w.t != 'a' || dar_estar_andar) base.add(linking_letters(w.prefix, b, strong));
    }
    h.n = base.size();
    const bool x_is_a = w.t == 'a' && !dar_estar_andar;
    for (int p = 0; p < 6; ++p) {
        Form f(out.form[p], h);
        if (p == 3)
            f.add(x_is_a ? A_ACUTE : E_ACUTE);
        else
            f.add(x_is_a ? 'a' : 'e');
        f.add(RA).add(entry(person_endings, p, vos_mode));
    }
}

// P + imperative_singular; a closing a, e or o + n of a word of more than
// one syllable takes the accent (compón, detén; pon and ten stay).
void imperative_singular(const Verb& w, char (&text)[FORM_CAP]) {
    const std::size_t n = Form(text).add(w.prefix).add(w.imperative_singular).size();
    if (n < 2 || text[n - 1] != 'n' || !is_aeo(text[n - 2])) return;
    int syllables = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (is_vowel(text[i]) && (i == 0 || !is_vowel(text[i - 1]))) ++syllables;
    if (syllables >= 2) text[n - 2] = accented(text[n - 2]);
}

void imperative(const Verb& w, const SubjunctiveStems& s, bool vos_mode, ImperativeForms& out) {
    for (ImperativeRow& row : out.row) {
        row.affirmative[0] = row.negative[0] = 0;
        row.has_negative = false;
    }
    if (w.bare_dar) {
        for (int p = 1; p < 6; ++p) {
            Form(out.row[p].affirmative).add(entry(dar_imperative, p, vos_mode));
            if (p == 1 || p == 4) {
                Form(out.row[p].negative).add(entry(dar_negative_imperative, p, vos_mode));
                out.row[p].has_negative = true;
            }
        }
        return;
    }
    auto subjunctive = [&](int p, char (&dst)[FORM_CAP]) { subjunctive_form(w, s, p, vos_mode, dst); };
    for (int p = 1; p < 6; ++p) {
        ImperativeRow& row = out.row[p];
        row.has_negative = p == 1 || p == 4;
        if (p == 3 && w.bare_ir) {
            Form(row.affirmative).add(VAMOS);
            Form(row.negative).add(VAYAMOS);
            row.has_negative = true;
        } else if (p == 1) {
            imperative_singular(w, row.affirmative);
            subjunctive(p, row.negative);
        } else if (p == 4) {
            // hablad, reíd; vos hablá, reí
            const Piece inf = w.infinitive;
            Form f(row.affirmative);
            f.add(w.prefix).add(Piece{inf.s, inf.n >= 2 ? inf.n - 2 : 0});
            const char y = second_last_of(inf);
            if (vos_mode) {
                if (y) f.add(accented(y));
            } else {
                if (y) f.add(y);
                f.add('d');
            }
            subjunctive(p, row.negative);
        } else {
            subjunctive(p, row.affirmative);
        }
    }
}

void participles(const Verb& w, Participles& out) {
    const Piece P = w.prefix, G = w.gerund_stem;
    Form g(out.gerund);
    g.add(P);
    if (w.stem.n) g.add(G);
    if (w.t == 'a') {
        g.add(ANDO);
    } else if (P.n == 0 && w.stem.n == 0) {
        g.add(YENDO);  // ir
    } else {
        switch (last_of(G)) {
        case 'a': case 'e': case 'o': g.add(YENDO); break;
        case 'l': g.add(second_last_of(G) == 'l' ? ENDO : IENDO); break;
        case 'y': case N_TILDE: g.add(ENDO); break;
        default: g.add(IENDO); break;
        }
    }

    Form past(out.past);
    past.add(P);
    if ((same(P, "ben") || same(P, "mal")) && same(w.infinitive, "decir")) {
        past.add(DECIDO);
    } else if (w.participle.n) {
        past.add(w.participle);
    } else {
        past.add(w.stem);
        if (w.t == 'a')
            past.add(ADO);
        else if (second_last_of(w.infinitive) == I_ACUTE || is_aeo(last_of(w.stem)))
            past.add(IDO_ACCENTED);  // reído, caído, leído
        else
            past.add(IDO);
    }
}

}  // namespace

void build_present(const VerbAnalysis& v, bool vos_mode, PersonForms& out) {
    present(Verb(v), vos_mode, out);
}

void build_future(const VerbAnalysis& v, bool vos_mode, PersonForms& out) {
    future(Verb(v), vos_mode, out);
}

void build_imperfect(const VerbAnalysis& v, bool vos_mode, PersonForms& out) {
    imperfect(Verb(v), vos_mode, out);
}

void build_preterite(const VerbAnalysis& v, bool vos_mode, PersonForms& out) {
    preterite(Verb(v), vos_mode, out);
}

void build_conditional(const VerbAnalysis& v, bool vos_mode, PersonForms& out) {
    conditional(Verb(v), vos_mode, out);
}

void build_present_subjunctive(const VerbAnalysis& v, bool vos_mode, PersonForms& out) {
    const Verb w(v);
    SubjunctiveStems s;
    w.subjunctive_stems(s);
    present_subjunctive(w, s, vos_mode, out);
}

void build_imperfect_subjunctive(const VerbAnalysis& v, bool vos_mode, PersonForms& out) {
    imperfect_subjunctive(Verb(v), vos_mode, out);
}

void build_imperative(const VerbAnalysis& v, bool vos_mode, ImperativeForms& out) {
    const Verb w(v);
    SubjunctiveStems s;
    w.subjunctive_stems(s);
    imperative(w, s, vos_mode, out);
}

void build_participles(const VerbAnalysis& v, bool /*vos_mode*/, Participles& out) {
    participles(Verb(v), out);
}

void build_all(const VerbAnalysis& v, bool vos_mode, Conjugation& out) {
    const Verb w(v);
    SubjunctiveStems s;
    w.subjunctive_stems(s);
    present(w, vos_mode, out.present);
    future(w, vos_mode, out.future);
    imperfect(w, vos_mode, out.imperfect);
    preterite(w, vos_mode, out.preterite);
    present_subjunctive(w, s, vos_mode, out.present_subjunctive);
    imperfect_subjunctive(w, vos_mode, out.imperfect_subjunctive);
    conditional(w, vos_mode, out.conditional);
    imperative(w, s, vos_mode, out.imperative);
    participles(w, out.participles);
}
