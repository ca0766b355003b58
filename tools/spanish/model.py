"""An independent Spanish conjugator for judging the drill's tables.

Forms follow the Academy's norm (Nueva gramatica, DPD, Ortografia 2010).
Every cell is a list of accepted forms, the first one preferred.
A verb's class comes from classes.tsv; an unlisted verb is regular.
"""

import itertools
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# The model's simple tenses, by their --conjugate names; the rows built on an
# auxiliary are judged as the program's exported tense table describes them.
ROWS = ["present", "future", "imperfect", "preterite", "present_subjunctive",
        "imperfect_subjunctive", "conditional", "imperative", "participles"]

STRONG = set("aeoáéó")
WEAK = set("iuü")
ACCENTED = {"a": "á", "e": "é", "i": "í", "o": "ó", "u": "ú"}
PLAIN = {v: k for k, v in ACCENTED.items()}
VOWELS = set("aeiouáéíóúü")


def plain(w):
    return "".join(PLAIN.get(c, c) for c in w)


def accent(c):
    return ACCENTED.get(c, c)


# --- syllables and written accents ---------------------------------------

def nuclei(w):
    """Vowel nuclei of a written word as lists of indexes (the u of gue,
    gui, que, qui is silent; a final y after a vowel closes a diphthong)."""
    out = []
    i = 0
    n = len(w)
    cur = None
    while i < n:
        c = w[i]
        is_v = c in VOWELS
        if c == "u" and i > 0 and w[i - 1] in "gq" and i + 1 < n and w[i + 1] in "eiéí":
            is_v = False
        if c == "y" and i == n - 1 and i > 0 and w[i - 1] in VOWELS:
            is_v = True
        if not is_v:
            cur = None
            i += 1
            continue
        if cur is None:
            cur = [i]
            out.append(cur)
        else:
            prev = w[cur[-1]]
            # a hiatus: two strong vowels, or an accented weak vowel
            if (prev in STRONG and c in STRONG) or prev in "íú" or c in "íú":
                cur = [i]
                out.append(cur)
            else:
                cur.append(i)
        i += 1
    return out


def syllable_count(w):
    return len(nuclei(w))


def stressed_nucleus(w):
    ns = nuclei(w)
    if not ns:
        return None
    for k, nu in enumerate(ns):
        if any(w[i] in "áéíóú" for i in nu):
            return k
    if len(ns) == 1:
        return 0
    return len(ns) - 2 if w[-1] in "aeiouns" else len(ns) - 1


def stress_vowel_index(w, nu):
    """Index of the stressed vowel inside a nucleus."""
    strong = [i for i in nu if w[i] in STRONG]
    if strong:
        return strong[0]
    return nu[-1] if w[nu[-1]] != "y" else nu[0]


def with_prefix(prefix, form):
    """Prefix + form, with the written accent the longer word needs."""
    if not prefix:
        return form
    ns = nuclei(form)
    if len(ns) == 1 and not any(c in "áéíóú" for c in form):
        # a monosyllable becomes the stressed last syllable of the compound
        word = prefix + form
        if word[-1] in "aeiouns" and word[-1] != "y":
            i = stress_vowel_index(form, ns[0])
            form = form[:i] + accent(form[i]) + form[i + 1:]
        return prefix + form
    # hiatus after a vowel-final prefix: re + hice -> rehice with accent
    if prefix[-1] in "aeo" and ns:
        k = stressed_nucleus(form)
        start = 1 if form[0] == "h" else 0
        if k == 0 and ns[0] == [start] and form[start] in "iu":
            form = form[:start] + accent(form[start]) + form[start + 1:]
    return prefix + form


def variants(form):
    """The accepted spellings of one form: an orthographic monosyllable
    (fie, guio, hui, riais) is written without accent since 2010; the
    accented spelling is accepted too."""
    for i, c in enumerate(form):
        if c not in "áéíóú":
            continue
        near = []
        for j in (i - 1, i + 1):
            if 0 <= j < len(form) and form[j] in VOWELS:
                silent = form[j] == "u" and j > 0 and form[j - 1] in "gq" and j == i - 1
                if not silent:
                    near.append(form[j])
        if c in "áéó":
            # a diphthong with a weak vowel only
            if not any(x in "iuü" for x in near):
                return [form]
        elif not near or any(x in STRONG for x in near):
            return [form]  # ríe, huía: a real hiatus
        bare = form[:i] + PLAIN[c] + form[i + 1:]
        if syllable_count(bare) == 1:
            return [bare, form]
        return [form]
    return [form]


def dated(form):
    """Whether a word of form keeps an accent the 2010 rules drop (huí,
    guiáis, no riáis): the quiz takes it, the drill never shows it."""
    words = form.replace("/", " ").split()
    return any(variants(w)[0] != w for w in words)


# --- joining a stem and an ending ------------------------------------------

def join(stem, ending, theme):
    """stem + ending with the spelling changes of the stem's consonant and
    the y, accent and i-loss rules of vowel-final and n/ll stems."""
    if not ending:
        return stem
    e0 = plain(ending[0])
    if theme == "a":
        if e0 in "ei":
            if stem.endswith("gu"):
                stem = stem[:-2] + "gü"
            elif stem.endswith("c"):
                stem = stem[:-1] + "qu"
            elif stem.endswith("g"):
                stem = stem[:-1] + "gu"
            elif stem.endswith("z"):
                stem = stem[:-1] + "c"
        return stem + ending
    # -er, -ir
    if e0 in "ao":
        if stem.endswith("gu") or stem.endswith("qu"):
            stem = stem[:-2] + ("g" if stem[-2] == "g" else "c")
        elif stem.endswith("c"):
            stem = stem[:-1] + "z"
        elif stem.endswith("g"):
            stem = stem[:-1] + "j"
    last = stem[-1:] if stem else ""
    u_stem = theme == "i" and last in ("u", "ü") and not (len(stem) > 1 and stem[-2] in "gq" and last == "u")
    if last in ("a", "e", "o") or last in ("á", "é", "ó"):
        if ending[0] == "i" and len(ending) > 1 and ending[1] in VOWELS:
            return stem + "y" + ending[1:]
        if ending[0] == "i":
            return stem + "í" + ending[1:]
        return stem + ending
    if last == "ú" and ending[0] in "aeo":
        return stem + "y" + ending  # rehúyo
    if u_stem:
        # -uir: y before a, e, o and for an unstressed i before a vowel
        if ending[0] == "i" and len(ending) > 1 and ending[1] in VOWELS:
            return stem[:-1] + "uy" + ending[1:]
        if e0 in "aeo":
            return stem[:-1] + "uy" + ending
        return stem + ending
    if last == "i" or last == "í":
        if ending[0] == "i" and len(ending) > 1 and ending[1] in VOWELS:
            return stem + ending[1:]
        return stem + ending
    if last == "ñ" or stem.endswith("ll"):
        if ending[0] == "i" and len(ending) > 1 and ending[1] in VOWELS:
            return stem + ending[1:]
    return stem + ending


# --- stem changes ----------------------------------------------------------

def last_vowel(stem, vowels):
    for i in range(len(stem) - 1, -1, -1):
        c = stem[i]
        if c == "u" and i > 0 and stem[i - 1] in "gq" and i + 1 < len(stem) and stem[i + 1] in "ei":
            continue
        if c == "u" and i > 0 and stem[i - 1] in "gq" and i == len(stem) - 1:
            continue
        if c in VOWELS:
            return i if c in vowels else None
    return None


def diphthong(stem, kind):
    """e > ie, o > ue (u > ue for jugar), i > ie (adquirir)."""
    if kind == "ie":
        i = last_vowel(stem, "e")
        if i is None:
            return stem
        if i == 0:
            return "ye" + stem[1:]
        return stem[:i] + "ie" + stem[i + 1:]
    if kind == "iie":
        i = last_vowel(stem, "i")
        return stem[:i] + "ie" + stem[i + 1:]
    i = last_vowel(stem, "ou")
    if i is None:
        return stem
    if i == 0:
        return "hue" + stem[1:]
    if stem[i - 1] == "g":
        return stem[:i] + "üe" + stem[i + 1:]
    return stem[:i] + "ue" + stem[i + 1:]


def close(stem, frm, to):
    i = last_vowel(stem, frm)
    if i is None:
        return stem
    return stem[:i] + to + stem[i + 1:]


def accent_stem(stem):
    """The stressed i or u of enviar, actuar, reunir, aislar, prohibir."""
    for i in range(len(stem) - 1, -1, -1):
        if stem[i] in "iu":
            if stem[i] == "u" and i > 0 and stem[i - 1] in "gq":
                continue
            return stem[:i] + accent(stem[i]) + stem[i + 1:]
    return stem


# --- the paradigm -----------------------------------------------------------

P_END = {"a": ["o", "as", "a", "amos", "áis", "an"],
         "e": ["o", "es", "e", "emos", "éis", "en"],
         "i": ["o", "es", "e", "imos", "ís", "en"]}
S_END = {"a": ["e", "es", "e", "emos", "éis", "en"],
         "e": ["a", "as", "a", "amos", "áis", "an"]}
S_END["i"] = S_END["e"]
PRET = {"a": ["é", "aste", "ó", "amos", "asteis", "aron"],
        "e": ["í", "iste", "ió", "imos", "isteis", "ieron"]}
PRET["i"] = PRET["e"]
IMPF = {"a": ["aba", "abas", "aba", "ábamos", "abais", "aban"],
        "e": ["ía", "ías", "ía", "íamos", "íais", "ían"]}
IMPF["i"] = IMPF["e"]
FUT = ["é", "ás", "á", "emos", "éis", "án"]
COND = ["ía", "ías", "ía", "íamos", "íais", "ían"]
STRONG_END = ["e", "iste", "o", "imos", "isteis", "ieron"]


def L(x):
    if x is None:
        return None
    return x if isinstance(x, list) else [x]


def uniq(xs):
    out = []
    for x in xs:
        if x not in out:
            out.append(x)
    return out


def prod(stems, ending, theme, raw=False):
    if raw:
        return uniq(s + ending for s in stems)
    return uniq(join(s, ending, theme) for s in stems)


def isubj(pret6, p):
    """The -ra imperfect subjunctive from the 3pl preterite."""
    ends = ["ra", "ras", "ra", "ramos", "rais", "ran"]
    forms = []
    for f in pret6:
        b = f[:-3]
        if p == 4:
            b = b[:-1] + accent(b[-1])
        forms.append(b + ends[p - 1])
    return uniq(forms)


class Verb:
    """Cells of one verb: name -> list of accepted forms.

    Cell names: pres1..6, fut1..6, impf1..6, pret1..6, subj1..6, isubj1..6,
    cond1..6, imp2 (tú), impv (vosotros), ger, part; vos cells: vpres,
    vsubj, vimp, vfut, vpret."""

    def __init__(self, inf, opt):
        self.inf = inf
        self.theme = plain(inf[-2])
        self.stem = inf[:-2]
        self.c = {}
        self.build(opt)

    def build(self, o):
        t = self.theme
        s = self.stem
        stressed = L(o.get("stressed")) or [s]
        weak = L(o.get("weak")) or [s]
        yo = L(o.get("yo"))
        c = self.c
        # present
        pe = P_END[t]
        c["pres1"] = prod(yo, "o", t, True) if yo else prod(stressed, "o", t)
        for p in (2, 3, 6):
            c["pres%d" % p] = prod(stressed, pe[p - 1], t)
        for p in (4, 5):
            c["pres%d" % p] = prod([s], pe[p - 1], t)
        c["vpres"] = prod([s], {"a": "ás", "e": "és", "i": "ís"}[t], t)
        # subjunctive
        se = S_END[t]
        for p in range(1, 7):
            if yo:
                c["subj%d" % p] = prod(yo, se[p - 1], t, True)
            else:
                c["subj%d" % p] = prod(weak if p in (4, 5) else stressed, se[p - 1], t)
        ve = {"a": "és", "e": "ás", "i": "ás"}[t]
        c["vsubj"] = prod(yo, ve, t, True) if yo else prod(weak, ve, t)
        if o.get("air"):
            # contraír: the y of the stressed forms in every person
            for p in (4, 5):
                c["subj%d" % p] = [s + "y" + se[p - 1]]
            c["vsubj"] = [s + "y" + ve]
        sup = o.get("supplied")
        if sup:
            # the a-verb's forms: balbuceo, balbucee
            c["pres1"] = [sup + "o"]
            for p in range(1, 7):
                c["subj%d" % p] = [sup + S_END["a"][p - 1]]
            c["vsubj"] = [sup + "és"]
        # future and conditional
        fs = L(o.get("fut")) or [plain(self.inf)]
        for p in range(1, 7):
            c["fut%d" % p] = uniq(f + FUT[p - 1] for f in fs)
            c["cond%d" % p] = uniq(f + COND[p - 1] for f in fs)
        # imperfect
        for p in range(1, 7):
            c["impf%d" % p] = prod([s], IMPF[t][p - 1], t)
        # preterite
        strong = L(o.get("strong"))
        if strong:
            for p in range(1, 7):
                e = STRONG_END[p - 1]
                if p == 6:
                    c["pret6"] = uniq((k + "eron") if k.endswith("j") else (k + e) for k in strong)
                elif p == 3:
                    c["pret3"] = uniq((k[:-1] + "z" if k.endswith("c") else k) + e for k in strong)
                else:
                    c["pret%d" % p] = uniq(k + e for k in strong)
            isb = [(k + "e") if k.endswith("j") else (k + "ie") for k in strong]
        else:
            pt = PRET[t]
            for p in range(1, 7):
                st = weak if p in (3, 6) else [s]
                c["pret%d" % p] = prod(st, pt[p - 1], t)
            isb = None
        # imperfect subjunctive, from the 3pl preterite
        for p in range(1, 7):
            c["isubj%d" % p] = isubj(c["pret6"], p)
        # imperative
        c["imp2"] = L(o.get("imp")) or list(c["pres3"])
        c["impv"] = [plain(self.inf)[:-1] + "d" if t != "i" or self.inf[-2] != "í" else self.inf[:-1] + "d"]
        base = self.inf[:-1]
        vimp = base[:-1] + accent(base[-1]) if base[-1] in "aei" else base
        c["vimp"] = L(o.get("vimp")) or [vimp]
        # gerund and participle
        gs = L(o.get("ger_stem")) or weak
        c["ger"] = L(o.get("ger")) or prod(gs, "ando" if t == "a" else "iendo", t)
        c["part"] = L(o.get("part")) or [join(s, "ado" if t == "a" else "ido", t)]
        cells = o.get("cells", {})
        for k, v in cells.items():
            c[k] = L(v)
        if "pret6" in cells:
            for p in range(1, 7):
                c["isubj%d" % p] = isubj(c["pret6"], p)


# --- irregular bases -----------------------------------------------------

def six(prefix, forms):
    return {"%s%d" % (prefix, i + 1): L(f) for i, f in enumerate(forms)}


def base_options(base):
    """Options of the irregular verbs whose compounds share them."""
    o = {}
    cells = {}
    if base == "ser":
        cells.update(six("pres", ["soy", "eres", "es", "somos", "sois", "son"]))
        cells.update(six("impf", ["era", "eras", "era", "éramos", "erais", "eran"]))
        cells.update(six("pret", ["fui", "fuiste", "fue", "fuimos", "fuisteis", "fueron"]))
        cells["vpres"] = ["sos"]
        o.update(yo="se", imp="sé", vimp="sé")
    elif base == "ir":
        cells.update(six("pres", ["voy", "vas", "va", "vamos", "vais", "van"]))
        cells.update(six("impf", ["iba", "ibas", "iba", "íbamos", "ibais", "iban"]))
        cells.update(six("pret", ["fui", "fuiste", "fue", "fuimos", "fuisteis", "fueron"]))
        cells["vpres"] = ["vas"]
        cells["ger"] = ["yendo"]
        # the 1pl imperative of ir is vamos (vayamos also used)
        # no vos imperative of its own: andá stands in for it
        o.update(yo="vay", imp="ve", vimp="andá")
        o["imp1pl"] = ["vamos", "vayamos"]
    elif base == "estar":
        cells.update(six("pres", ["estoy", "estás", "está", "estamos", "estáis", "están"]))
        cells.update(six("subj", ["esté", "estés", "esté", "estemos", "estéis", "estén"]))
        cells["vpres"] = ["estás"]
        cells["vsubj"] = ["estés"]
        o.update(strong="estuv", imp="está")
    elif base == "dar":
        cells.update(six("pres", ["doy", "das", "da", "damos", "dais", "dan"]))
        cells.update(six("subj", ["dé", "des", "dé", "demos", "deis", "den"]))
        cells.update(six("pret", ["di", "diste", "dio", "dimos", "disteis", "dieron"]))
        cells["vpres"] = ["das"]
        cells["vsubj"] = ["des"]
        o.update(imp="da", vimp="da")
    elif base == "haber":
        cells.update(six("pres", ["he", "has", "ha", "hemos", "habéis", "han"]))
        # vos has: the norm's voseo of haber (as in vos has hablado); habés
        # is not in its paradigm, neither shown nor taken
        cells["vpres"] = ["has"]
        o.update(yo="hay", fut="habr", strong="hub", imp="he")
    elif base == "saber":
        cells["pres1"] = ["sé"]
        o.update(yo=None, fut="sabr", strong="sup")
        cells.update(six("subj", ["sepa", "sepas", "sepa", "sepamos", "sepáis", "sepan"]))
        cells["vsubj"] = ["sepás"]
    elif base == "caber":
        o.update(yo="quep", fut="cabr", strong="cup")
    elif base == "poder":
        o.update(stressed="pued", ger_stem="pud", fut="podr", strong="pud")
    elif base == "querer":
        o.update(stressed="quier", fut="querr", strong="quis")
    elif base == "tener":
        o.update(stressed="tien", yo="teng", fut="tendr", strong="tuv", imp="ten")
    elif base == "poner":
        o.update(yo="pong", fut="pondr", strong="pus", imp="pon", part="puesto")
    elif base == "venir":
        o.update(stressed="vien", yo="veng", weak="vin", fut="vendr", strong="vin", imp="ven")
    elif base == "salir":
        o.update(yo="salg", fut="saldr", imp="sal")
    elif base == "valer":
        o.update(yo="valg", fut="valdr", imp="vale")
    elif base == "hacer":
        o.update(yo="hag", fut="har", strong="hic", imp="haz", part="hecho")
    elif base == "facer":
        # rarefacer, tumefacer, licuefacer: as hacer (DLE), their own participle
        o.update(yo="fag", fut="far", strong="fic", imp="faz", part="fecho")
    elif base == "decir":
        o.update(stressed="dic", weak="dic", yo="dig", fut="dir", strong="dij", imp="di",
                 part="dicho")
    elif base == "traer":
        o.update(yo="traig", strong="traj")
    elif base == "caer":
        o.update(yo="caig")
    elif base == "oír":
        o.update(stressed="oy", yo="oig")
    elif base == "ver":
        cells.update(six("pres", ["veo", "ves", "ve", "vemos", "veis", "ven"]))
        cells.update(six("impf", ["veía", "veías", "veía", "veíamos", "veíais", "veían"]))
        cells.update(six("pret", ["vi", "viste", "vio", "vimos", "visteis", "vieron"]))
        cells["vpres"] = ["ves"]
        o.update(yo="ve", imp="ve", vimp="ve", part="visto")
    elif base == "andar":
        o.update(strong="anduv")
    elif base == "placer":
        o.update(yo="plazc")
        cells["pret3"] = ["plació", "plugo"]
        cells["pret6"] = ["placieron", "pluguieron"]
    elif base == "asir":
        o.update(yo="asg")
    elif base == "yacer":
        o.update(yo=["yazc", "yazg", "yag"], imp=["yace", "yaz"])
    elif base == "satisfacer":
        o.update(yo="satisfag", fut="satisfar", strong="satisfic",
                 imp=["satisfaz", "satisface"], part="satisfecho")
    elif base == "raer":
        o.update(yo=["raig", "ray"])
    elif base == "roer":
        o.update(yo=["ro", "roig", "roy"])
    elif base == "erguir":
        o.update(stressed=["yergu", "irgu"], weak="irgu")
    else:
        raise KeyError(base)
    o["cells"] = cells
    return o


BASES = ["ser", "ir", "estar", "dar", "haber", "saber", "caber", "poder", "querer",
         "tener", "poner", "venir", "salir", "valer", "hacer", "decir", "traer",
         "caer", "oír", "ver", "andar", "placer", "asir", "yacer", "satisfacer",
         "raer", "roer", "erguir", "facer"]


# --- classes -----------------------------------------------------------------

def load_classes(path=None):
    """verb -> list of class tokens, from every classes*.tsv here."""
    out = {}
    files = [path] if path else sorted(
        os.path.join(HERE, f) for f in os.listdir(HERE)
        if f.startswith("classes") and f.endswith(".tsv"))
    for fn in files:
        with open(fn, encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if not line:
                    continue
                parts = line.split("\t")
                verb = parts[0].strip()
                toks = " ".join(parts[1:]).split()
                out.setdefault(verb, []).extend(toks)
    return out


def options_for(inf, toks):
    """The options of a verb of the given class tokens."""
    t = plain(inf[-2])
    s = inf[:-2]
    o = {}
    prefix = ""
    base = None
    own_part = None
    for tok in toks:
        if tok.startswith("base:"):
            base = tok[5:]
            prefix = inf[: len(inf) - len(base)]
            assert inf.endswith(base), (inf, base)
    if base is not None:
        o = base_options(base)
    if inf.endswith("eír") and base is None:
        # reír: e > i, the i stressed in the stressed persons
        r = inf[:-3]
        o.update(stressed=r + "í", weak=r + "i")
    for tok in toks:
        k, _, v = tok.partition("=")
        if k == "ie":
            o["stressed"] = diphthong(s, "ie")
        elif k in ("ie?", "ue?"):
            # the norm accepts the diphthong and the plain stem
            o["stressed"] = [diphthong(s, k[:2]), s]
        elif k == "iie":
            o["stressed"] = diphthong(s, "iie")
        elif k == "ue":
            o["stressed"] = diphthong(s, "ue") if not v else v
        elif k == "i":
            o["stressed"] = close(s, "e", "i")
            o["weak"] = close(s, "e", "i")
        elif k == "ie-i":
            o["stressed"] = diphthong(s, "ie")
            o["weak"] = close(s, "e", "i")
        elif k == "ue-u":
            o["stressed"] = diphthong(s, "ue")
            o["weak"] = close(s, "o", "u")
        elif k == "acc":
            o["stressed"] = [accent_stem(x) for x in L(o.get("stressed", s))]
        elif k == "zc":
            o["yo"] = s[:-1] + "zc"
        elif k == "duc":
            o["yo"] = s[:-1] + "zc"
            o["strong"] = s[:-1] + "j"
        elif k == "part":
            o["part"] = v.split("|")
            own_part = o["part"]
        elif k == "ger":
            o["ger"] = v.split("|")
        elif k == "fut":
            o["fut"] = v.split("|")
        elif k == "imp":
            o["imp"] = v.split("|")
        elif k == "stressed":
            o["stressed"] = v.split("|")
        elif k == "acc2":
            # both stresses accepted: evacuo and evacúo
            o["stressed"] = [s, accent_stem(s)]
        elif k == "like":
            return options_for(v, toks_of_like(v))[0], None
        elif k == "scer":
            # evanescer: evanezco as agradecer, evanesco keeping the letters
            o["yo"] = [s[:-2] + "zc", s]
        elif k == "air":
            o["air"] = True
            o["stressed"] = s + "y"
        elif k == "supplied":
            o["supplied"] = v
        elif k in ("reg", "def", "skip") or k.startswith("base:") or k == "lacks":
            pass
        else:
            raise ValueError("unknown class %r for %s" % (tok, inf))
    if base is not None:
        if own_part:
            o.pop("part")
        bv = Verb(base, o)
        cells = {}
        for name, forms in bv.c.items():
            cells[name] = uniq(with_prefix(prefix, f) for f in forms)
        imp1pl = o.get("imp1pl")
        compound_fixups(inf, prefix, base, cells)
        if own_part:
            cells["part"] = own_part
        return cells, imp1pl if not prefix else None
    v = Verb(inf, o)
    return v.c, None


def toks_of_like(v):
    return {"pudrir": ["part=podrido"]}.get(v, [])


def compound_fixups(inf, prefix, base, c):
    """What a compound does not share with its base verb."""
    if not prefix:
        return
    if base == "decir":
        # predice, contradice, bendice: only decir has di
        c["imp2"] = [prefix + "dice"]
        if prefix in ("ben", "mal"):
            for p in range(1, 7):
                c["fut%d" % p] = [prefix + "decir" + FUT[p - 1]]
                c["cond%d" % p] = [prefix + "decir" + COND[p - 1]]
            c["part"] = [prefix + "decido"]
        else:
            for p in range(1, 7):
                c["fut%d" % p] = c["fut%d" % p] + [prefix + "decir" + FUT[p - 1]]
                c["cond%d" % p] = c["cond%d" % p] + [prefix + "decir" + COND[p - 1]]
    if base == "valer":
        c["imp2"] = [prefix + "vale"]


def conjugate(inf, classes):
    toks = classes.get(inf, [])
    return options_for(inf, toks)


def se_form(form):
    """hubiera -> hubiese."""
    for i in range(len(form) - 1, 0, -1):
        if form[i] in "aá" and form[i - 1] == "r":
            return form[:i - 1] + "s" + ("e" if form[i] == "a" else "é") + form[i + 1:]
    return None


def periphrasis_rows(inf, rows, classes, vos, described):
    """The rows built on an auxiliary, as the program's tense table
    describes them (tools/word_list.py): the model's forms of the auxiliary
    in the row's simple tense, what stands between, and every accepted form
    of the main verb (he impreso, he imprimido; estoy hablando; voy a
    hablar); the -se auxiliary too (hubiese).  In vos mode haber's present
    is has (vos has hablado)."""
    tables = {}
    main_forms = {"participle": rows["participles"][1], "gerund": rows["participles"][0], "infinitive": [inf]}
    for d in described:
        if not d["auxiliary"]:
            continue
        verb, simple = d["auxiliary"], d["tense"]
        if verb not in tables:
            tables[verb] = table(verb, classes, vos)
        between = d["between"] + " " if d["between"] else ""
        cells = []
        for n, aux in enumerate(tables[verb][simple], 1):
            if vos and n == 5 and simple == "present" and verb == "haber":
                aux = ["has"]
            if simple == "imperfect_subjunctive":
                aux = uniq(aux + [se_form(a) for a in aux if se_form(a)])
            cells.append([a + " " + between + m for a in aux for m in main_forms[d["main"]]])
        rows[d["name"]] = cells


def table(inf, classes, vos=False, described=()):
    """Rows as the drill prints them: row -> list of cells, each cell a
    list of accepted forms; the simple rows, and the rows described on an
    auxiliary (periphrasis_rows)."""
    c, imp1pl = conjugate(inf, classes)
    rows = {}

    def r(prefix):
        return [c["%s%d" % (prefix, p)] for p in range(1, 7)]

    rows["present"] = r("pres")
    rows["future"] = r("fut")
    rows["imperfect"] = r("impf")
    rows["preterite"] = r("pret")
    rows["present_subjunctive"] = r("subj")
    rows["imperfect_subjunctive"] = r("isubj")
    rows["conditional"] = r("cond")
    neg2 = ["no " + f for f in c["subj2"]]
    neg5 = ["no " + f for f in c["subj5"]]
    imp5 = c["impv"]
    if vos:
        rows["present"][4] = c["vpres"]
        # the cultivated voseo: the tú future and preterite (tendrás,
        # tuviste); tendrés is rural, tuvistes vulgar
        rows["future"][4] = c["fut2"]
        rows["imperfect"][4] = c["impf2"]
        rows["preterite"][4] = c["pret2"]
        rows["present_subjunctive"][4] = uniq(c["vsubj"] + c["subj2"])
        rows["imperfect_subjunctive"][4] = c["isubj2"]
        rows["conditional"][4] = c["cond2"]
        imp5 = c["vimp"]
        neg5 = ["no " + f for f in uniq(c["vsubj"] + c["subj2"])]
    one_pl = imp1pl and [a + "/no " + b for a in imp1pl[:1] for b in c["subj4"]]
    if len(c["imp2"]) == len(neg2) > 1:
        imp1 = [a + "/" + b for a, b in zip(c["imp2"], neg2)]  # yergue/no yergas
    else:
        imp1 = [a + "/" + b for a in c["imp2"] for b in neg2]
    rows["imperative"] = [
        imp1,
        c["subj3"],
        one_pl or c["subj4"],
        [a + "/" + b for a in imp5 for b in neg5],
        c["subj6"],
    ]
    rows["participles"] = [c["ger"], c["part"]]
    # accepted spellings of monosyllables
    for k, cells in rows.items():
        rows[k] = [uniq(itertools.chain.from_iterable(spell(f) for f in cell)) for cell in cells]
    periphrasis_rows(inf, rows, classes, vos, described)
    # The tenses the verb lacks, and the rows built on them: each cell empty.
    lacking = [tok[6:].split(",") for tok in classes.get(inf, []) if tok.startswith("lacks=")]
    lacking = set(lacking[0]) if lacking else set()
    lacking |= {d["name"] for d in described if d["auxiliary"] and d["tense"] in lacking}
    for name in lacking:
        if name in rows:
            rows[name] = [[""] for _ in rows[name]]
    return rows


def spell(form):
    if "/" in form:
        a, b = form.split("/", 1)
        b = b[3:]
        return [x + "/no " + y for x in variants(a) for y in variants(b)]
    return variants(form)


def word_list():
    """The word list, found as every tool and test finds it (tools/word_list.py)."""
    sys.path.insert(0, os.path.join(HERE, ".."))
    import word_list as tools_word_list
    return tools_word_list.words("model")
