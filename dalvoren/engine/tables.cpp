// The irregular verb tables and the chosen verbs, in their order, as
// constant data.  Each table's size is its rows' count (tables.h sees it
// through a span); the checks at the end of the file prove at compile time
// what must hold of the rows: no empty or repeated key in a table, the
// letters, the byte order of the chosen verbs and the vowel change of each
// group of present_stem_table.
#include "tables.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "cp437.h"
#include "entry.h"

// The rows themselves; the spans tables.h declares are at the end.
namespace rows {

// ---- Prefix lists: the order of the entries matters. ----

// clang-format off
constexpr std::string_view first_prefixes[] = {
    "ante"_cp437, "auto"_cp437, "bien"_cp437, "yuxta"_cp437,  // anteponer, autoimponer, bienquerer, yuxtaponer
    "des"_cp437, "inter"_cp437, "in"_cp437, "mal"_cp437, "pre"_cp437, "re"_cp437,
    "sub"_cp437,
};
// clang-format on

// clang-format off
constexpr std::string_view second_prefixes[] = {
    "ad"_cp437, "a"_cp437, "ben"_cp437, "contra"_cp437, "con"_cp437, "de"_cp437,
    "dis"_cp437, "di"_cp437, "entre"_cp437, "en"_cp437, "extra"_cp437, "ex"_cp437,
    "im"_cp437, "mal"_cp437, "manu"_cp437, "man"_cp437, "ob"_cp437, "o"_cp437,
    "per"_cp437, "pos"_cp437, "pro"_cp437, "sobre"_cp437, "sor"_cp437, "sos"_cp437,
    "super"_cp437, "su"_cp437, "trans"_cp437, "tras"_cp437, "tra"_cp437,
};
// clang-format on

// ---- Exception lists: whole infinitives, order of no account. ----

// Left whole by the first pass.
constexpr std::string_view first_prefix_exceptions[] = {
    "describir"_cp437, "desosar"_cp437, "referir"_cp437, "regar"_cp437, "regir"_cp437, "rendir"_cp437,
    "reñir"_cp437, "resolver"_cp437, "reunir"_cp437, "subir"_cp437,
    // Regular verbs that only look like a prefix and a key (intentar is
    // not in + tentar), and the whole verbs keyed below (incensar).
    "desabrir"_cp437, "desjugar"_cp437, "despreciar"_cp437, "incensar"_cp437, "indiciar"_cp437,
    "interrogar"_cp437, "insolar"_cp437, "intentar"_cp437, "prebendar"_cp437, "preciar"_cp437,
    "premiar"_cp437, "presentar"_cp437, "pretender"_cp437, "redar"_cp437, "regimentar"_cp437, "renovar"_cp437,
    "reprimir"_cp437, "subrogar"_cp437,
    // The same for the first pass.
    "ascender"_cp437, "descolar"_cp437, "desoldar"_cp437, "destronar"_cp437, "recovar"_cp437,
    "rencontrar"_cp437, "rescontrar"_cp437, "inventar"_cp437, "inventariar"_cp437, "reinar"_cp437,
    "desolar"_cp437,   // de + solar: desuelo, not deso + lar
    "preterir"_cp437,  // as servir: pretirió, pretiriendo
};

// Left whole by the second pass.
constexpr std::string_view second_prefix_exceptions[] = {
    "airar"_cp437, "aislar"_cp437, "abrir"_cp437, "absolver"_cp437, "adestrar"_cp437, "alentar"_cp437,
    "andar"_cp437, "ataviar"_cp437, "aullar"_cp437, "aunar"_cp437, "aupar"_cp437, "contar"_cp437,
    "contrariar"_cp437, "desosar"_cp437, "decir"_cp437, "dispensar"_cp437, "extasiar"_cp437, "mandar"_cp437,
    "sosegar"_cp437, "perder"_cp437, "pertar"_cp437, "trasegar"_cp437,
    // Regular verbs that only look like a prefix and a key (ofender is not
    // o + fender), and the whole verbs keyed below (amolar).
    "amolar"_cp437, "anegar"_cp437, "atentar"_cp437, "conjugar"_cp437, "contentar"_cp437, "dementar"_cp437,
    "deprimir"_cp437, "derogar"_cp437, "detentar"_cp437, "enjugar"_cp437, "exprimir"_cp437, "obviar"_cp437,
    "ociar"_cp437, "ofender"_cp437, "oprimir"_cp437, "personar"_cp437, "profesar"_cp437, "propiar"_cp437,
    "sudar"_cp437, "suprimir"_cp437,
    // Whole verbs the split would break (dis + entir), and regular ones that look like a prefix and a key
    // (encolar).
    "acolar"_cp437, "adormir"_cp437, "disentir"_cp437, "disonar"_cp437, "encolar"_cp437, "encorar"_cp437,
    "entronar"_cp437, "ollar"_cp437, "perforar"_cp437, "pernar"_cp437, "perfollar"_cp437, "percollar"_cp437,
    "probar"_cp437, "travesar"_cp437, "trasoñar"_cp437, "descontar"_cp437, "dentar"_cp437, "adiar"_cp437,
    "amnistiar"_cp437, "ansiar"_cp437, "enriar"_cp437, "traillar"_cp437, "aducir"_cp437, "arcaizar"_cp437,
    "asir"_cp437, "dedolar"_cp437, "dezmar"_cp437,
    "aferrar"_cp437,                   // regular today (aferro); ferrar is acertar's
    "encostar"_cp437,                  // from costa, regular: encosto (not en + costar)
    "apostar"_cp437, "aterrar"_cp437,  // keyed whole: apuesto 'bet', aterro 'terrify'
};

// Compounds of two prefixes that neither pass splits whole, infinitive ->
// both prefixes: what is left is the key.
constexpr KeyValue double_prefix_table[] = {
    {"aprevenir"_cp437, "apre"_cp437},      // a + pre + venir
    {"disconvenir"_cp437, "discon"_cp437},  // dis + con + venir
    {"desaterrar"_cp437, "desa"_cp437},     // des + a + terrar: aterrar is keyed whole
};

// Verbs conjugated as another, shown under their own infinitive: podrir
// keeps its o only in the infinitive and podrido.
constexpr KeyValue conjugated_as_table[] = {
    {"podrir"_cp437, "pudrir"_cp437},
};

// The forms a defective verb lacks, shown as the norm supplies them: the
// 1sg present and the present subjunctive of balbucir are balbucear's
// (balbuceo, balbucee); its subjunctive_stem_table row holds the stem.
constexpr KeyValue supplied_by_ar_verb[] = {
    {"balbucir"_cp437, "balbucear"_cp437},
};

// The tenses a defective verb lacks where the norm supplies nothing in
// their place, by their rows' names (the compound rows on them lack too):
// soler has no future, conditional nor imperative (DPD, NGLE), so no ir a
// either, and, a habit, no progressive.  The two auxiliaries have no progressive of
// their own (estoy estando, estoy habiendo), nor haber an ir a of its
// personal forms (voy a haber).
constexpr KeyValue lacking_tenses[] = {
    {"soler"_cp437, "future conditional imperative present_progressive imperfect_progressive going_to"},
    {"haber"_cp437, "present_progressive imperfect_progressive going_to"},
    {"estar"_cp437, "present_progressive imperfect_progressive"},
};

// ---- Key tables of stems and participles, infinitive -> value. ----

// clang-format off
constexpr KeyValue gerund_stem_table[] = {
    {"cebir"_cp437, "cib"_cp437},         {"ceñir"_cp437, "ciñ"_cp437},
    {"colegir"_cp437, "colig"_cp437},     {"comedir"_cp437, "comid"_cp437},
    {"competir"_cp437, "compit"_cp437},   {"corregir"_cp437, "corrig"_cp437},
    {"decir"_cp437, "dic"_cp437},         {"dormir"_cp437, "durm"_cp437},
    {"elegir"_cp437, "elig"_cp437},       
    {"erguir"_cp437, "irgu"_cp437},       {"estreñir"_cp437, "estriñ"_cp437},
    {"ferir"_cp437, "fir"_cp437},         {"gemir"_cp437, "gim"_cp437},
    {"gerir"_cp437, "gir"_cp437},         {"heñir"_cp437, "hiñ"_cp437},
    {"herir"_cp437, "hir"_cp437},         {"hervir"_cp437, "hirv"_cp437},
    {"jerir"_cp437, "jir"_cp437},         {"medir"_cp437, "mid"_cp437},
    {"mentir"_cp437, "mint"_cp437},       {"morir"_cp437, "mur"_cp437},
    {"pedir"_cp437, "pid"_cp437},         {"perseguir"_cp437, "persigu"_cp437},
    {"petir"_cp437, "pit"_cp437},         {"poder"_cp437, "pud"_cp437},
    {"referir"_cp437, "refir"_cp437},     {"regir"_cp437, "rig"_cp437},
    {"rendir"_cp437, "rind"_cp437},       {"reñir"_cp437, "riñ"_cp437},
    {"seguir"_cp437, "sigu"_cp437},       {"sentir"_cp437, "sint"_cp437},
    {"serir"_cp437, "sir"_cp437},         {"servir"_cp437, "sirv"_cp437},
    {"streñir"_cp437, "striñ"_cp437},     {"teñir"_cp437, "tiñ"_cp437},
    {"venir"_cp437, "vin"_cp437},         {"vertir"_cp437, "virt"_cp437},
    {"vestir"_cp437, "vist"_cp437},
    {"rrepentir"_cp437, "rrepint"_cp437},  // arrepentir
    {"circunferir"_cp437, "circunfir"_cp437},
    {"trovertir"_cp437, "trovirt"_cp437},  // controvertir
    {"disentir"_cp437, "disint"_cp437},
    {"querir"_cp437, "quir"_cp437},  // requerir
    {"zaherir"_cp437, "zahir"_cp437},
    {"adormir"_cp437, "adurm"_cp437},
    {"rretir"_cp437, "rrit"_cp437},  // derretir
    {"henchir"_cp437, "hinch"_cp437},  // rehenchir
    {"embestir"_cp437, "embist"_cp437},
    {"freñir"_cp437, "friñ"_cp437},  // afreñir, as ceñir
    {"preterir"_cp437, "pretir"_cp437},  // as servir, in the forms it has
};
// clang-format on

// clang-format off
constexpr KeyValue participle_table[] = {
    {"abrir"_cp437, "abierto"_cp437},         {"absolver"_cp437, "absuelto"_cp437},
    {"componer"_cp437, "compuesto"_cp437},    {"cubrir"_cp437, "cubierto"_cp437},
    {"decir"_cp437, "dicho"_cp437},           {"escribir"_cp437, "escrito"_cp437},
    {"hacer"_cp437, "hecho"_cp437},           {"morir"_cp437, "muerto"_cp437},
    {"poner"_cp437, "puesto"_cp437},          {"primir"_cp437, "preso"_cp437},
    {"pudrir"_cp437, "podrido"_cp437},        {"satisfacer"_cp437, "satisfecho"_cp437},
    {"scribir"_cp437, "scrito"_cp437},        {"solver"_cp437, "suelto"_cp437},
    {"veer"_cp437, "visto"_cp437},            {"ver"_cp437, "visto"_cp437},
    {"volver"_cp437, "vuelto"_cp437},
    {"olver"_cp437, "uelto"_cp437},  // disolver
    {"resolver"_cp437, "resuelto"_cp437},
    {"romper"_cp437, "roto"_cp437},
    {"circunscribir"_cp437, "circunscrito"_cp437},  // circunscripto is accepted too
    {"cribir"_cp437, "crito"_cp437},  // transcribir, trascribir
    {"scubrir"_cp437, "scubierto"_cp437},  // redescubrir
    // conjugated as hacer, but for the participle (DLE)
    {"licuefacer"_cp437, "licuefacto"_cp437},
    {"rarefacer"_cp437, "rarefacto"_cp437},
    {"tumefacer"_cp437, "tumefacto"_cp437},
};
// clang-format on

// clang-format off
constexpr KeyValue future_stem_table[] = {
    {"bstener"_cp437, "bstendr"_cp437},     {"caber"_cp437, "cabr"_cp437},
    {"componer"_cp437, "compondr"_cp437},   {"decir"_cp437, "dir"_cp437},
    {"equivaler"_cp437, "equivaldr"_cp437}, {"hacer"_cp437, "har"_cp437},
    {"haber"_cp437, "habr"_cp437},          {"poder"_cp437, "podr"_cp437},
    {"poner"_cp437, "pondr"_cp437},         {"querer"_cp437, "querr"_cp437},
    {"salir"_cp437, "saldr"_cp437},         {"saber"_cp437, "sabr"_cp437},
    {"satisfacer"_cp437, "satisfar"_cp437}, {"tener"_cp437, "tendr"_cp437},
    {"valer"_cp437, "valdr"_cp437},         {"venir"_cp437, "vendr"_cp437},
    {"licuefacer"_cp437, "licuefar"_cp437},  // hacer
    {"rarefacer"_cp437, "rarefar"_cp437},
    {"tumefacer"_cp437, "tumefar"_cp437},
};
// clang-format on

// clang-format off
constexpr KeyValue subjunctive_stem_table[] = {
    {"asir"_cp437, "asgu"_cp437},            {"bstener"_cp437, "bstengu"_cp437},
    {"caber"_cp437, "quep"_cp437},           {"colegir"_cp437, "colig"_cp437},
    {"complacer"_cp437, "complazqu"_cp437},  {"componer"_cp437, "compongu"_cp437},
    {"corregir"_cp437, "corrig"_cp437},      {"decir"_cp437, "digu"_cp437},
    {"elegir"_cp437, "elig"_cp437},          {"equivaler"_cp437, "equivalgu"_cp437},
    {"erguir"_cp437, "irgu"_cp437},          {"gemir"_cp437, "gim"_cp437},
    {"haber"_cp437, "hay"_cp437},            {"hacer"_cp437, "hagu"_cp437},
    {"heñir"_cp437, "hiñ"_cp437},            {"ir"_cp437, "vay"_cp437},
    {"mecer"_cp437, "mec"_cp437},            {"medir"_cp437, "mid"_cp437},
    {"ocer"_cp437, "ozqu"_cp437},            {"oír"_cp437, "oigu"_cp437},
    {"pedir"_cp437, "pid"_cp437},            {"placer"_cp437, "plazqu"_cp437},
    {"poner"_cp437, "pongu"_cp437},          {"reñir"_cp437, "riñ"_cp437},
    {"saber"_cp437, "sep"_cp437},            {"salir"_cp437, "salgu"_cp437},
    {"satisfacer"_cp437, "satisfagu"_cp437}, {"seguir"_cp437, "sigu"_cp437},
    {"ser"_cp437, "se"_cp437},               {"servir"_cp437, "sirv"_cp437},
    {"tener"_cp437, "tengu"_cp437},          {"valer"_cp437, "valgu"_cp437},
    {"venir"_cp437, "vengu"_cp437},          {"vestir"_cp437, "vist"_cp437},
    {"ver"_cp437, "ve"_cp437},               {"yacer"_cp437, "yazqu"_cp437},
    {"balbucir"_cp437, "balbuce"_cp437},  // the forms it lacks supplied by balbucear
    {"licuefacer"_cp437, "licuefagu"_cp437},  // hacer
    {"rarefacer"_cp437, "rarefagu"_cp437},
    {"tumefacer"_cp437, "tumefagu"_cp437},
};
// clang-format on

// clang-format off
constexpr KeyValue imperative_table[] = {
    {"bstener"_cp437, "bsten"_cp437},     {"componer"_cp437, "compon"_cp437},
    {"decir"_cp437, "di"_cp437},          {"estar"_cp437, "está"_cp437},
    {"haber"_cp437, "he"_cp437},
    {"hacer"_cp437, "haz"_cp437},         {"ir"_cp437, "ve"_cp437},
    {"poner"_cp437, "pon"_cp437},         {"salir"_cp437, "sal"_cp437},
    {"ser"_cp437, "sé"_cp437},            {"tener"_cp437, "ten"_cp437},
    {"venir"_cp437, "ven"_cp437},
    {"yacer"_cp437, "yaz"_cp437},
    {"licuefacer"_cp437, "licuefaz"_cp437},  // hacer
    {"rarefacer"_cp437, "rarefaz"_cp437},
    {"tumefacer"_cp437, "tumefaz"_cp437},
};
// clang-format on

// clang-format off
constexpr KeyValue strong_preterite_table[] = {
    {"andar"_cp437, "anduv"_cp437},     {"bstener"_cp437, "bstuv"_cp437},
    {"caber"_cp437, "cup"_cp437},       {"componer"_cp437, "compus"_cp437},
    {"decir"_cp437, "dij"_cp437},       {"ducir"_cp437, "duj"_cp437},
    {"estar"_cp437, "estuv"_cp437},     {"haber"_cp437, "hub"_cp437},
    {"hacer"_cp437, "hic"_cp437},       {"poder"_cp437, "pud"_cp437},
    {"poner"_cp437, "pus"_cp437},       {"querer"_cp437, "quis"_cp437},
    {"saber"_cp437, "sup"_cp437},       {"tener"_cp437, "tuv"_cp437},
    {"traer"_cp437, "traj"_cp437},      {"venir"_cp437, "vin"_cp437},
    {"aducir"_cp437, "aduj"_cp437},  // conducir
    {"bducir"_cp437, "bduj"_cp437},  // abducir
    {"troducir"_cp437, "troduj"_cp437},  // introducir
    {"seducir"_cp437, "seduj"_cp437},
    {"educir"_cp437, "eduj"_cp437},
    {"coproducir"_cp437, "coproduj"_cp437},
    {"bstraer"_cp437, "bstraj"_cp437},  // abstraer
    {"trotraer"_cp437, "trotraj"_cp437},  // retrotraer
    {"straer"_cp437, "straj"_cp437},  // sustraer, substraer
    {"satisfacer"_cp437, "satisfic"_cp437},  // hacer
    {"licuefacer"_cp437, "licuefic"_cp437},  // hacer
    {"rarefacer"_cp437, "rarefic"_cp437},
    {"tumefacer"_cp437, "tumefic"_cp437},
};
// clang-format on

// Each value is its key without the last two letters, with the last vowel
// of that stem changed (a u after g or q is not a vowel), in groups by the
// change; present_stem_table is the groups one after another.
// e becomes ie (cerrar cierr)
// clang-format off
constexpr KeyValue present_e_ie[] = {
    {"adestrar"_cp437, "adiestr"_cp437},       {"alentar"_cp437, "alient"_cp437},
    {"bstener"_cp437, "bstien"_cp437},         {"calentar"_cp437, "calient"_cp437},
    {"cegar"_cp437, "cieg"_cp437},             {"cender"_cp437, "ciend"_cp437},
    {"cerner"_cp437, "ciern"_cp437},
    {"incensar"_cp437, "inciens"_cp437},  // censar is regular
    {"cernir"_cp437, "ciern"_cp437},           {"certar"_cp437, "ciert"_cp437},
    {"cerrar"_cp437, "cierr"_cp437},           {"cimentar"_cp437, "cimient"_cp437},
    {"comendar"_cp437, "comiend"_cp437},       {"comenzar"_cp437, "comienz"_cp437},
    {"crecentar"_cp437, "crecient"_cp437},     {"destrar"_cp437, "diestr"_cp437},
           {"emparentar"_cp437, "emparient"_cp437},
    {"empezar"_cp437, "empiez"_cp437},         {"empedrar"_cp437, "empiedr"_cp437},
    {"ervir"_cp437, "ierv"_cp437},             {"escarmentar"_cp437, "escarmient"_cp437},
    {"fender"_cp437, "fiend"_cp437},           {"fesar"_cp437, "fies"_cp437},
    {"fernar"_cp437, "fiern"_cp437},           {"ferir"_cp437, "fier"_cp437},
    {"fregar"_cp437, "frieg"_cp437},           {"gerir"_cp437, "gier"_cp437},
    {"gimentar"_cp437, "gimient"_cp437},       {"gobernar"_cp437, "gobiern"_cp437},
    {"hacendar"_cp437, "haciend"_cp437},       {"herir"_cp437, "hier"_cp437},
    {"herrar"_cp437, "hierr"_cp437},           {"hervir"_cp437, "hierv"_cp437},
    {"hestar"_cp437, "hiest"_cp437},           {"ifestar"_cp437, "ifiest"_cp437},
    {"jerir"_cp437, "jier"_cp437},             {"mendar"_cp437, "miend"_cp437},
    {"mentar"_cp437, "mient"_cp437},           {"mentir"_cp437, "mient"_cp437},
    {"neblar"_cp437, "niebl"_cp437},           {"negar"_cp437, "nieg"_cp437},
    {"nevar"_cp437, "niev"_cp437},             {"pensar"_cp437, "piens"_cp437},
    {"perder"_cp437, "pierd"_cp437},           {"pertar"_cp437, "piert"_cp437},
    {"plegar"_cp437, "plieg"_cp437},           {"pretar"_cp437, "priet"_cp437},
    {"quebrar"_cp437, "quiebr"_cp437},         {"querer"_cp437, "quier"_cp437},
    {"referir"_cp437, "refier"_cp437},         {"regar"_cp437, "rieg"_cp437},
    {"rrepentir"_cp437, "rrepient"_cp437},     {"salpimentar"_cp437, "salpimient"_cp437},
    {"sangrentar"_cp437, "sangrient"_cp437},   {"segar"_cp437, "sieg"_cp437},
    {"sembrar"_cp437, "siembr"_cp437},         {"sentar"_cp437, "sient"_cp437},
    {"sentir"_cp437, "sient"_cp437},           {"serir"_cp437, "sier"_cp437},
    {"serrar"_cp437, "sierr"_cp437},           {"sosegar"_cp437, "sosieg"_cp437},
    {"stregar"_cp437, "strieg"_cp437},         {"temblar"_cp437, "tiembl"_cp437},
    {"tender"_cp437, "tiend"_cp437},           {"tener"_cp437, "tien"_cp437},
    {"tentar"_cp437, "tient"_cp437},           {"trasegar"_cp437, "trasieg"_cp437},
    {"travesar"_cp437, "travies"_cp437},       {"tropezar"_cp437, "tropiez"_cp437},
    {"venir"_cp437, "vien"_cp437},             {"ventar"_cp437, "vient"_cp437},
    {"verter"_cp437, "viert"_cp437},           {"vertir"_cp437, "viert"_cp437},
    {"vernar"_cp437, "viern"_cp437},
    {"lebrar"_cp437, "liebr"_cp437},  // alebrar
    {"liquebrar"_cp437, "liquiebr"_cp437},  // aliquebrar
    {"pacentar"_cp437, "pacient"_cp437},  // apacentar
    {"pernar"_cp437, "piern"_cp437},  // apernar, despernar, entrepernar
    {"rrendar"_cp437, "rriend"_cp437},  // arrendar, desarrendar, subarrendar
    {"scender"_cp437, "sciend"_cp437},  // ascender
    {"descender"_cp437, "desciend"_cp437},  // condescender
    {"beldar"_cp437, "bield"_cp437},
    {"coextender"_cp437, "coextiend"_cp437},
    {"centar"_cp437, "cient"_cp437},  // decentar, encentar, recentar
    {"rrenegar"_cp437, "rrenieg"_cp437},  // derrenegar
    {"terrar"_cp437, "tierr"_cp437},  // enterrar, desterrar, desenterrar
    {"helar"_cp437, "hiel"_cp437},  // deshelar
    {"herbar"_cp437, "hierb"_cp437},  // desherbar
    {"melar"_cp437, "miel"_cp437},  // desmelar, enmelar
    {"membrar"_cp437, "miembr"_cp437},  // desmembrar
    {"pedrar"_cp437, "piedr"_cp437},  // despedrar
    {"cubertar"_cp437, "cubiert"_cp437},  // encubertar
    {"dentar"_cp437, "dient"_cp437},  // endentar
    {"sarmentar"_cp437, "sarmient"_cp437},  // ensarmentar
    {"ferrar"_cp437, "fierr"_cp437},
    {"heder"_cp437, "hied"_cp437},
    {"hender"_cp437, "hiend"_cp437},
    {"hendir"_cp437, "hiend"_cp437},
    {"herventar"_cp437, "hervient"_cp437},
    {"merendar"_cp437, "meriend"_cp437},
    {"patiquebrar"_cp437, "patiquiebr"_cp437},
    {"niquebrar"_cp437, "niquiebr"_cp437},  // perniquebrar
    {"squebrar"_cp437, "squiebr"_cp437},  // resquebrar
    {"sementar"_cp437, "semient"_cp437},
    {"entender"_cp437, "entiend"_cp437},  // sobreentender
    {"circunferir"_cp437, "circunfier"_cp437},
    {"trovertir"_cp437, "troviert"_cp437},  // controvertir
    {"disentir"_cp437, "disient"_cp437},
    {"querir"_cp437, "quier"_cp437},  // requerir
    {"zaherir"_cp437, "zahier"_cp437},
    {"blentar"_cp437, "blient"_cp437},        // ablentar, as aventar
    {"spaventar"_cp437, "spavient"_cp437},    // aspaventar
    {"lendrar"_cp437, "liendr"_cp437},        // deslendrar
    {"jamerdar"_cp437, "jamierd"_cp437},
    {"regimentar"_cp437, "regimient"_cp437},
    {"dezmar"_cp437, "diezm"_cp437},          // diezmar's old form, as acertar
    {"pezar"_cp437, "piez"_cp437},            // despezar
    {"lbeldar"_cp437, "lbield"_cp437},        // albeldar, as beldar
    {"lenzar"_cp437, "lienz"_cp437},          // enlenzar
};
// clang-format on
// o becomes ue (contar cuent)
// clang-format off
constexpr KeyValue present_o_ue[] = {
    {"absolver"_cp437, "absuelv"_cp437},       {"clocar"_cp437, "cluec"_cp437},
    {"cocer"_cp437, "cuec"_cp437},             {"colgar"_cp437, "cuelg"_cp437},
    {"contrar"_cp437, "cuentr"_cp437},         {"cordar"_cp437, "cuerd"_cp437},
    {"cornar"_cp437, "cuern"_cp437},           {"costar"_cp437, "cuest"_cp437},
    {"contar"_cp437, "cuent"_cp437},           {"doler"_cp437, "duel"_cp437},
    {"dormir"_cp437, "duerm"_cp437},           {"emporcar"_cp437, "empuerc"_cp437},
    {"escocer"_cp437, "escuec"_cp437},         {"esforzar"_cp437, "esfuerz"_cp437},
    {"llover"_cp437, "lluev"_cp437},           {"lmorzar"_cp437, "lmuerz"_cp437},
    {"moler"_cp437, "muel"_cp437},
    {"amolar"_cp437, "amuel"_cp437},  // molar is regular
    {"morder"_cp437, "muerd"_cp437},           {"mostrar"_cp437, "muestr"_cp437},
    {"morir"_cp437, "muer"_cp437},             {"mover"_cp437, "muev"_cp437},
    {"olver"_cp437, "uelv"_cp437},
    {"renovar"_cp437, "renuev"_cp437},  // novar is regular
    {"ollar"_cp437, "uell"_cp437},             {"poblar"_cp437, "puebl"_cp437},
    {"poder"_cp437, "pued"_cp437},             {"probar"_cp437, "prueb"_cp437},
    {"rodar"_cp437, "rued"_cp437},             {"rogar"_cp437, "rueg"_cp437},
    {"solar"_cp437, "suel"_cp437},
    {"soler"_cp437, "suel"_cp437},             {"solver"_cp437, "suelv"_cp437},
    {"sonar"_cp437, "suen"_cp437},             {"soñar"_cp437, "sueñ"_cp437},
    {"torcer"_cp437, "tuerc"_cp437},           {"tostar"_cp437, "tuest"_cp437},
    {"trocar"_cp437, "truec"_cp437},           {"volar"_cp437, "vuel"_cp437},
    {"volcar"_cp437, "vuelc"_cp437},           {"volver"_cp437, "vuelv"_cp437},
    {"collar"_cp437, "cuell"_cp437},  // acollar, descollar
    {"follar"_cp437, "fuell"_cp437},  // afollar
    {"moblar"_cp437, "muebl"_cp437},  // amoblar, desamoblar
    {"porcar"_cp437, "puerc"_cp437},  // aporcar, desaporcar
    {"soldar"_cp437, "sueld"_cp437},  // asoldar, desoldar
    {"tronar"_cp437, "truen"_cp437},  // atronar, retronar
    {"circunvolar"_cp437, "circunvuel"_cp437},
    {"colar"_cp437, "cuel"_cp437},  // recolar, trascolar
    {"comprobar"_cp437, "comprueb"_cp437},
    {"nostar"_cp437, "nuest"_cp437},  // denostar
    {"forar"_cp437, "fuer"_cp437},  // desaforar
    {"flocar"_cp437, "fluec"_cp437},  // desflocar
    {"disonar"_cp437, "disuen"_cp437},
    {"encorar"_cp437, "encuer"_cp437},
    {"covar"_cp437, "cuev"_cp437},  // encovar, desencovar
    {"llocar"_cp437, "lluec"_cp437},  // enllocar
    {"forzar"_cp437, "fuerz"_cp437},  // reforzar
    {"grandisonar"_cp437, "grandisuen"_cp437},
    {"holgar"_cp437, "huelg"_cp437},
    {"hollar"_cp437, "huell"_cp437},  // rehollar
    {"descontar"_cp437, "descuent"_cp437},  // redescontar
    {"rencontrar"_cp437, "rencuentr"_cp437},
    {"rescontrar"_cp437, "rescuentr"_cp437},
    {"sollar"_cp437, "suell"_cp437},  // resollar
    {"resolver"_cp437, "resuelv"_cp437},
    {"soltar"_cp437, "suelt"_cp437},
    {"sonrodar"_cp437, "sonrued"_cp437},
    {"trasoñar"_cp437, "trasueñ"_cp437},
    {"unisonar"_cp437, "unisuen"_cp437},
    {"adormir"_cp437, "aduerm"_cp437},
    {"buñolar"_cp437, "buñuel"_cp437},        // abuñolar
    {"zolar"_cp437, "zuel"_cp437},            // azolar
    {"dedolar"_cp437, "deduel"_cp437},
    {"majolar"_cp437, "majuel"_cp437},        // desmajolar
    {"tortar"_cp437, "tuert"_cp437},          // entortar
    {"escolar"_cp437, "escuel"_cp437},        // colar through (not the adjective)
    {"apostar"_cp437, "apuest"_cp437},        // 'bet' (aposto 'post' the other)
};
// clang-format on
// e becomes i (pedir pid, seguir sigu)
// clang-format off
constexpr KeyValue present_e_i[] = {
    {"cebir"_cp437, "cib"_cp437},              {"ceñir"_cp437, "ciñ"_cp437},
    {"comedir"_cp437, "comid"_cp437},          {"competir"_cp437, "compit"_cp437},
    {"colegir"_cp437, "colig"_cp437},          {"corregir"_cp437, "corrig"_cp437},
    {"decir"_cp437, "dic"_cp437},              {"elegir"_cp437, "elig"_cp437},
    {"erguir"_cp437, "irgu"_cp437},            {"estreñir"_cp437, "estriñ"_cp437},
    {"gemir"_cp437, "gim"_cp437},              {"heñir"_cp437, "hiñ"_cp437},
    {"medir"_cp437, "mid"_cp437},              {"pedir"_cp437, "pid"_cp437},
    {"petir"_cp437, "pit"_cp437},              {"regir"_cp437, "rig"_cp437},
    {"rendir"_cp437, "rind"_cp437},            {"reñir"_cp437, "riñ"_cp437},
    {"seguir"_cp437, "sigu"_cp437},            {"servir"_cp437, "sirv"_cp437},
    {"streñir"_cp437, "striñ"_cp437},          {"teñir"_cp437, "tiñ"_cp437},
    {"vestir"_cp437, "vist"_cp437},
    {"rretir"_cp437, "rrit"_cp437},  // derretir
    {"embestir"_cp437, "embist"_cp437},
    {"henchir"_cp437, "hinch"_cp437},  // rehenchir
    {"freñir"_cp437, "friñ"_cp437},  // afreñir, as ceñir
    {"preterir"_cp437, "pretir"_cp437},  // as servir
};
// clang-format on
// i becomes í (criar crí, aislar aísl)
// clang-format off
constexpr KeyValue present_i_acute[] = {
    {"airar"_cp437, "aír"_cp437},              {"aislar"_cp437, "aísl"_cp437},
    {"aliar"_cp437, "alí"_cp437},              {"ataviar"_cp437, "ataví"_cp437},
    {"cariar"_cp437, "carí"_cp437},            {"carriar"_cp437, "carrí"_cp437},
    {"chirriar"_cp437, "chirrí"_cp437},        {"ciar"_cp437, "cí"_cp437},
    {"contrariar"_cp437, "contrarí"_cp437},    {"criar"_cp437, "crí"_cp437},
    {"cuantiar"_cp437, "cuantí"_cp437},        
    {"espiar"_cp437, "espí"_cp437},            {"esquiar"_cp437, "esquí"_cp437},
    {"estriar"_cp437, "estrí"_cp437},          {"extasiar"_cp437, "extasí"_cp437},
    {"fiar"_cp437, "fí"_cp437},                {"gloriar"_cp437, "glorí"_cp437},
    {"guiar"_cp437, "guí"_cp437},              {"hastiar"_cp437, "hastí"_cp437},
    {"historiar"_cp437, "historí"_cp437},      {"liar"_cp437, "lí"_cp437},
    {"miar"_cp437, "mí"_cp437},                {"mpliar"_cp437, "mplí"_cp437},
    {"patriar"_cp437, "patrí"_cp437},          {"piar"_cp437, "pí"_cp437},
    {"raizar"_cp437, "raíz"_cp437},            {"rociar"_cp437, "rocí"_cp437},
    {"rriar"_cp437, "rrí"_cp437},              {"taujiar"_cp437, "taují"_cp437},
    {"traillar"_cp437, "traíll"_cp437},        {"triar"_cp437, "trí"_cp437},
    {"vaciar"_cp437, "vací"_cp437},            {"variar"_cp437, "varí"_cp437},
    {"viar"_cp437, "ví"_cp437},                {"vidriar"_cp437, "vidrí"_cp437},
    {"veriar"_cp437, "verí"_cp437},
    {"cohibir"_cp437, "cohíb"_cp437},  // prohíbo after a prefix is done by rule
    {"europeizar"_cp437, "europeíz"_cp437},
    {"arcaizar"_cp437, "arcaíz"_cp437},
    {"hebraizar"_cp437, "hebraíz"_cp437},
    {"judaizar"_cp437, "judaíz"_cp437},
    {"homogeneizar"_cp437, "homogeneíz"_cp437},
    {"corporeizar"_cp437, "corporeíz"_cp437},
    {"cafeinar"_cp437, "cafeín"_cp437},  // descafeinar
    {"mohinar"_cp437, "mohín"_cp437},  // amohinar
    {"cabrahigar"_cp437, "cabrahíg"_cp437},  // encabrahigar
    {"adiar"_cp437, "adí"_cp437},  // enviar
    {"amnistiar"_cp437, "amnistí"_cp437},  // enviar
    {"ansiar"_cp437, "ansí"_cp437},  // enviar
    {"lejiar"_cp437, "lejí"_cp437},  // enlejiar
    {"enriar"_cp437, "enrí"_cp437},  // enviar
    {"esperriar"_cp437, "esperrí"_cp437},  // enviar
    {"espurriar"_cp437, "espurrí"_cp437},  // enviar
    {"inventariar"_cp437, "inventarí"_cp437},  // enviar
    {"jipiar"_cp437, "jipí"_cp437},  // enviar
    {"pipiar"_cp437, "pipí"_cp437},  // enviar
    {"porfiar"_cp437, "porfí"_cp437},  // enviar
    {"rujiar"_cp437, "rují"_cp437},  // enviar
    {"vigiar"_cp437, "vigí"_cp437},  // enviar
    {"zurriar"_cp437, "zurrí"_cp437},  // enviar
    {"lmadiar"_cp437, "lmadí"_cp437},  // almadiar, as enviar
    {"cuchichiar"_cp437, "cuchichí"_cp437},  // enviar
    {"galiar"_cp437, "galí"_cp437},  // engaliar, as enviar
    {"sainar"_cp437, "saín"_cp437},  // as aislar
};
// clang-format on
// u becomes ú (aullar aúll)
constexpr KeyValue present_u_acute[] = {
    {"aullar"_cp437, "aúll"_cp437},   {"aunar"_cp437, "aún"_cp437},
    {"aupar"_cp437, "aúp"_cp437},     {"embaular"_cp437, "embaúl"_cp437},
    {"maullar"_cp437, "maúll"_cp437}, {"reunir"_cp437, "reún"_cp437},
    {"maular"_cp437, "maúl"_cp437},   {"parahusar"_cp437, "parahús"_cp437},
    {"sahumar"_cp437, "sahúm"_cp437},
};
// pairs outside the groups
// clang-format off
constexpr KeyValue present_pairs[] = {
    {"desosar"_cp437, "deshues"_cp437},        {"errar"_cp437, "yerr"_cp437},
    {"gorar"_cp437, "güer"_cp437},             {"jugar"_cp437, "jueg"_cp437},
    {"oír"_cp437, "oy"_cp437},                 {"oler"_cp437, "huel"_cp437},
    {"quirir"_cp437, "quier"_cp437},           {"vergonzar"_cp437, "vergüenz"_cp437},
    {"gollar"_cp437, "güell"_cp437},  // degollar
    {"goldar"_cp437, "güeld"_cp437},  // regoldar
};
// clang-format on

// The groups one after another.
template <std::size_t... N>
constexpr std::array<KeyValue, (N + ...)> joined(const KeyValue (&... groups)[N]) {
    std::array<KeyValue, (N + ...)> out{};
    auto at = out.begin();
    ((at = std::copy(std::begin(groups), std::end(groups), at)), ...);
    return out;
}
constexpr auto present_stem_table =
    joined(present_e_ie, present_o_ue, present_e_i, present_i_acute, present_u_acute, present_pairs);
constexpr std::size_t present_group_size[6] = {std::size(present_e_ie),    std::size(present_o_ue),
                                               std::size(present_e_i),     std::size(present_i_acute),
                                               std::size(present_u_acute), std::size(present_pairs)};
constexpr std::array<std::size_t, 7> present_stem_group_start = [] {
    std::array<std::size_t, 7> start{};
    for (int g = 0; g < 6; ++g) start[g + 1] = start[g] + present_group_size[g];
    return start;
}();

// ---- Rule tables, ending -> replacement, tried in this order. ----

constexpr EndingRule subjunctive_ending_rules[] = {
    {"szer"_cp437, "zqu"_cp437},  // evanescer evanezco, as agradecer
    {"azer"_cp437, "azqu"_cp437}, {"aer"_cp437, "aigu"_cp437},
    {"ezer"_cp437, "ezqu"_cp437}, {"uzir"_cp437, "uzqu"_cp437},
};

constexpr EndingRule present_ending_rules[] = {
    {"air"_cp437, "ay"_cp437},        {"eir"_cp437, "í"_cp437},   {"friar"_cp437, "frí"_cp437},
    {"grafiar"_cp437, "grafí"_cp437}, {"guar"_cp437, "gu"_cp437}, {"oir"_cp437, "oy"_cp437},
    {"uar"_cp437, "ú"_cp437},         {"uir"_cp437, "uy"_cp437},
};

// ---- Form sets: 1sg, 2sg, 3sg, 1pl, 2pl, 3pl; then the vos 2pl. ----

constexpr KeyedFormSet irregular_presents[] = {
    {"dar"_cp437,
     {{"doy"_cp437, "das"_cp437, "da"_cp437, "damos"_cp437, "dais"_cp437, "dan"_cp437}, "das"_cp437}},
    {"estar"_cp437,
     {{"estoy"_cp437, "estás"_cp437, "está"_cp437, "estamos"_cp437, "estáis"_cp437, "están"_cp437},
      "estás"_cp437}},
    {"haber"_cp437,
     {{"he"_cp437, "has"_cp437, "ha"_cp437, "hemos"_cp437, "habéis"_cp437, "han"_cp437},
      "has"_cp437}},  // vos has,
    {"ir"_cp437,
     {{"voy"_cp437, "vas"_cp437, "va"_cp437, "vamos"_cp437, "vais"_cp437, "van"_cp437}, "vas"_cp437}},
    {"saber"_cp437,
     {{"sé"_cp437, "sabes"_cp437, "sabe"_cp437, "sabemos"_cp437, "sabéis"_cp437, "saben"_cp437},
      "sabés"_cp437}},
    {"ser"_cp437,
     {{"soy"_cp437, "eres"_cp437, "es"_cp437, "somos"_cp437, "sois"_cp437, "son"_cp437}, "sos"_cp437}},
    {"ver"_cp437,
     {{"veo"_cp437, "ves"_cp437, "ve"_cp437, "vemos"_cp437, "veis"_cp437, "ven"_cp437}, "ves"_cp437}},
};

constexpr FormSet prefixed_ver_present = {
    {"veo"_cp437, "vés"_cp437, "vé"_cp437, "vemos"_cp437, "véis"_cp437, "vén"_cp437}, "vés"_cp437};

// dar after a prefix: its monosyllables are the stressed end of a longer
// word (desdás, desdá, desdáis, desdán).
constexpr FormSet prefixed_dar_present = {
    {"doy"_cp437, "dás"_cp437, "dá"_cp437, "damos"_cp437, "dáis"_cp437, "dán"_cp437}, "dás"_cp437};

constexpr FormSet ser_ir_preterite = {
    {"fui"_cp437, "fuiste"_cp437, "fue"_cp437, "fuimos"_cp437, "fuisteis"_cp437, "fueron"_cp437},
    "fuiste"_cp437};

}  // namespace rows

// ---- The chosen verbs, ascending by unsigned byte value. ----

// averiguar means "find out" (the screen shows 'to find out'), desosar
// "debone" (to take the bones out; not to dig up).
// clang-format off
constexpr ChosenVerb chosen_verbs[] = {
    {"abrir"_cp437, "open"},           {"absolver"_cp437, "absolve"},     {"acertar"_cp437, "get right"},
    {"acostar"_cp437, "lay down"},     {"agorar"_cp437, "foretell"},      {"airar"_cp437, "anger"},
    {"alentar"_cp437, "encourage"},    {"aliar"_cp437, "ally"},           {"andar"_cp437, "go/walk"},
    {"argüir"_cp437, "argue"},         {"asir"_cp437, "seize"},           {"ataviar"_cp437, "adorn"},
    {"aullar"_cp437, "howl"},          {"aunar"_cp437, "join/mix"},       {"avergonzar"_cp437, "embarrass"},
    {"averiguar"_cp437, "find out"},   {"bendecir"_cp437, "bless"},       {"bruñir"_cp437, "burnish"},
    {"bullir"_cp437, "move/boil"},     {"caber"_cp437, "fit"},     {"caer"_cp437, "fall"},
    {"cocer"_cp437, "cook"},           {"colegir"_cp437, "gather"},       {"comenzar"_cp437, "start"},
    {"competir"_cp437, "compete"},     {"complacer"_cp437, "please"},     {"conducir"_cp437, "conduct"},
    {"confiar"_cp437, "confide"},      {"conocer"_cp437, "know"},         {"construir"_cp437, "construct"},
    {"corregir"_cp437, "correct"},     {"crecer"_cp437, "grow"},          {"cubrir"_cp437, "cover up"},
    {"dar"_cp437, "give"},             {"decir"_cp437, "say/tell"},       {"delinquir"_cp437, "transgress"},
    {"desosar"_cp437, "debone"},       {"dirigir"_cp437, "direct"},       {"discernir"_cp437, "discern"},
    {"distraer"_cp437, "distract"},    {"dormir"_cp437, "sleep"},         {"elegir"_cp437, "elect"},
    {"empeller"_cp437, "push/shove"},  {"empezar"_cp437, "begin"},        {"errar"_cp437, "miss/err"},
    {"escribir"_cp437, "write"},       {"estar"_cp437, "be"},             {"estregar"_cp437, "scour"},
    {"gemir"_cp437, "moan"},           {"haber"_cp437, "have"},           {"hacer"_cp437, "do/make"},
    {"herir"_cp437, "hurt"},           {"hervir"_cp437, "boil"},          {"heñir"_cp437, "knead"},
    {"huir"_cp437, "flee"},            {"inferir"_cp437, "infer"},        {"inquirir"_cp437, "inquire"},
    {"ir"_cp437, "go"},                {"jugar"_cp437, "play"},           {"leer"_cp437, "read"},
    {"mecer"_cp437, "stir/rock"},      {"medir"_cp437, "measure"},        {"mentir"_cp437, "lie"},
    {"morir"_cp437, "die"},            {"negar"_cp437, "deny"},           {"oler"_cp437, "smell"},
    {"oír"_cp437, "hear"},             {"pedir"_cp437, "request"},        {"perseguir"_cp437, "pursue"},
    {"placer"_cp437, "please"},        {"poder"_cp437, "be able"},        {"poner"_cp437, "place"},
    {"proteger"_cp437, "protect"},     {"proveer"_cp437, "provide"},      {"pudrir"_cp437, "rot"},
    {"querer"_cp437, "want"},          {"referir"_cp437, "refer"},        {"repetir"_cp437, "repeat"},
    {"reír"_cp437, "laugh"},           {"reñir"_cp437, "scold"},          {"rodar"_cp437, "roll"},
    {"saber"_cp437, "know"},           {"salir"_cp437, "go out"},         {"satisfacer"_cp437, "satisfy"},
    {"seguir"_cp437, "follow"},        {"sentar"_cp437, "seat"},          {"sentir"_cp437, "feel"},
    {"ser"_cp437, "be"},               {"servir"_cp437, "serve"},         {"tañer"_cp437, "play"},
    {"tener"_cp437, "have"},           {"torcer"_cp437, "twist"},         {"traer"_cp437, "bring"},
    {"valer"_cp437, "be worth"},       {"variar"_cp437, "vary"},          {"venir"_cp437, "come"},
    {"ver"_cp437, "see"},              {"vestir"_cp437, "dress"},         {"volver"_cp437, "return"},
    {"yacer"_cp437, "lie dead"},
};
// clang-format on

namespace rows {

// ---- Compile-time checks. ----

namespace {

constexpr bool word(std::string_view s) {
    for (char c : s)
        if (!is_entry_letter(static_cast<unsigned char>(c))) return false;
    return true;
}

// Non-empty words, none twice.
constexpr bool good_list(std::span<const std::string_view> list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].empty() || !word(list[i])) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (list[i] == list[j]) return false;
    }
    return true;
}

// Keys non-empty and unique, values non-empty words.
constexpr bool good_table(std::span<const KeyValue> table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].key.empty() || !word(table[i].key) || table[i].value.empty() || !word(table[i].value))
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (table[i].key == table[j].key) return false;
    }
    return true;
}

constexpr bool good_rules(std::span<const EndingRule> rules) {
    for (const EndingRule& r : rules)
        if (r.ending.empty() || !word(r.ending) || r.replacement.empty() || !word(r.replacement))
            return false;
    return true;
}

constexpr bool vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// Whether value is key without its last two letters, the last vowel of
// that stem (a u after g or q not counted) changed from `from` to `to`.
constexpr bool changed_vowel(std::string_view key, std::string_view value, char from, std::string_view to) {
    if (key.size() < 3) return false;
    const std::string_view stem = key.substr(0, key.size() - 2);
    std::size_t at = stem.size();
    for (std::size_t i = stem.size(); i-- > 0;) {
        if (!vowel(stem[i])) continue;
        if (stem[i] == 'u' && i > 0 && (stem[i - 1] == 'g' || stem[i - 1] == 'q')) continue;
        at = i;
        break;
    }
    if (at == stem.size() || stem[at] != from) return false;
    return value.size() == stem.size() - 1 + to.size() && value.substr(0, at) == stem.substr(0, at) &&
           value.substr(at, to.size()) == to && value.substr(at + to.size()) == stem.substr(at + 1);
}

constexpr bool present_groups_hold() {
    const std::span<const KeyValue> groups[5] = {present_e_ie, present_o_ue, present_e_i, present_i_acute,
                                                 present_u_acute};
    constexpr char from[5] = {'e', 'o', 'e', 'i', 'u'};
    const std::string_view to[5] = {"ie", "ue", "i", "í"_cp437, "ú"_cp437};
    for (int g = 0; g < 5; ++g)
        for (const KeyValue& row : groups[g])
            if (!changed_vowel(row.key, row.value, from[g], to[g])) return false;
    return true;
}

constexpr bool chosen_verbs_ordered() {
    for (std::size_t i = 0; i < std::size(chosen_verbs); ++i) {
        const ChosenVerb& v = chosen_verbs[i];
        const std::string_view infinitive = v.infinitive, meaning = v.meaning;
        if (!word(infinitive) || infinitive.size() > 10 || meaning.size() > 10) return false;
        // unsigned byte order, a shorter string before its extensions
        if (i > 0 && !(std::string_view(chosen_verbs[i - 1].infinitive) < infinitive)) return false;
    }
    return true;
}

constexpr bool form_sets_good() {
    for (const KeyedFormSet& row : irregular_presents) {
        if (!word(row.key) || !word(row.forms.vos_2pl)) return false;
        for (std::string_view f : row.forms.form)
            if (f.empty() || !word(f)) return false;
    }
    for (std::size_t i = 0; i < std::size(irregular_presents); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (irregular_presents[i].key == irregular_presents[j].key) return false;
    return true;
}

}  // namespace

static_assert(good_list(first_prefixes) && good_list(second_prefixes));
static_assert(good_list(first_prefix_exceptions) && good_list(second_prefix_exceptions));
static_assert(good_table(gerund_stem_table) && good_table(participle_table));
static_assert(good_table(future_stem_table) && good_table(subjunctive_stem_table));
static_assert(good_table(imperative_table) && good_table(strong_preterite_table));
static_assert(good_table(present_stem_table));
static_assert(good_table(double_prefix_table) && good_table(conjugated_as_table));
static_assert(good_table(supplied_by_ar_verb));
static_assert(std::all_of(std::begin(lacking_tenses), std::end(lacking_tenses),
                          [](const KeyValue& row) { return word(row.key) && !row.value.empty(); }));
static_assert(good_rules(subjunctive_ending_rules) && good_rules(present_ending_rules));
static_assert(present_groups_hold(), "a present_stem_table value breaks its group's vowel change");
static_assert(chosen_verbs_ordered(), "chosen_verbs out of unsigned byte order");
static_assert(form_sets_good());

}  // namespace rows

// What tables.h declares: each table whole, as many rows as it has.
constinit const std::span<const std::string_view> first_prefixes = rows::first_prefixes;
constinit const std::span<const std::string_view> second_prefixes = rows::second_prefixes;
constinit const std::span<const std::string_view> first_prefix_exceptions = rows::first_prefix_exceptions;
constinit const std::span<const std::string_view> second_prefix_exceptions = rows::second_prefix_exceptions;
constinit const std::span<const KeyValue> double_prefix_table = rows::double_prefix_table;
constinit const std::span<const KeyValue> conjugated_as_table = rows::conjugated_as_table;
constinit const std::span<const KeyValue> supplied_by_ar_verb = rows::supplied_by_ar_verb;
constinit const std::span<const KeyValue> lacking_tenses = rows::lacking_tenses;
constinit const std::span<const KeyValue> gerund_stem_table = rows::gerund_stem_table;
constinit const std::span<const KeyValue> participle_table = rows::participle_table;
constinit const std::span<const KeyValue> future_stem_table = rows::future_stem_table;
constinit const std::span<const KeyValue> subjunctive_stem_table = rows::subjunctive_stem_table;
constinit const std::span<const KeyValue> imperative_table = rows::imperative_table;
constinit const std::span<const KeyValue> strong_preterite_table = rows::strong_preterite_table;
constinit const std::span<const KeyValue> present_stem_table = rows::present_stem_table;
constinit const std::array<std::size_t, 7> present_stem_group_start = rows::present_stem_group_start;
constinit const std::span<const EndingRule> subjunctive_ending_rules = rows::subjunctive_ending_rules;
constinit const std::span<const EndingRule> present_ending_rules = rows::present_ending_rules;
constinit const std::span<const KeyedFormSet> irregular_presents = rows::irregular_presents;
constinit const FormSet prefixed_ver_present = rows::prefixed_ver_present;
constinit const FormSet prefixed_dar_present = rows::prefixed_dar_present;
constinit const FormSet ser_ir_preterite = rows::ser_ir_preterite;

// The second forms the quiz takes, each with its reason in the norm (the
// Academy's Diccionario panhispánico de dudas, DPD; its grammar, NGLE; its
// dictionary's conjugation notes, DLE).  Rare verbs the sources leave
// unsettled take both forms, and say so.
constexpr OtherForm other_forms[] = {
    // Two verbs of one spelling, one irregular (DLE).
    {"aforar"_cp437, OtherField::PRESENT_STEM, "afor"_cp437},     // afuero 'give fueros', aforo 'gauge'
    {"apostar"_cp437, OtherField::PRESENT_STEM, "apost"_cp437},   // apuesto 'bet', aposto 'post'
    {"aterrar"_cp437, OtherField::PRESENT_STEM, "atierr"_cp437},  // aterro 'terrify', atierro 'knock down'
    {"atestar"_cp437, OtherField::PRESENT_STEM, "atiest"_cp437},  // atesto 'testify', atiesto 'cram'
    {"enrocar"_cp437, OtherField::PRESENT_STEM,
     "enruec"_cp437},  // enroco 'castle', enrueco 'wind on the distaff'
    {"follar"_cp437, OtherField::PRESENT_STEM, "foll"_cp437},  // fuello 'blow with bellows', follo
    // Both conjugations valid today (DPD).
    {"asolar"_cp437, OtherField::PRESENT_STEM, "asol"_cp437},             // asuelo, and asolo now prevailing
    {"cimentar"_cp437, OtherField::PRESENT_STEM, "ciment"_cp437},         // cimiento, cimento
    {"descimentar"_cp437, OtherField::PRESENT_STEM, "desciment"_cp437},   // as cimentar
    {"emparentar"_cp437, OtherField::PRESENT_STEM, "emparent"_cp437},     // emparienta, emparenta
    {"engrosar"_cp437, OtherField::PRESENT_STEM, "engrues"_cp437},        // engroso prevails, engrueso
    {"desengrosar"_cp437, OtherField::PRESENT_STEM, "desengrues"_cp437},  // as engrosar
    {"errar"_cp437, OtherField::PRESENT_STEM, "err"_cp437},               // yerro, and erro in America
    {"invernar"_cp437, OtherField::PRESENT_STEM, "invern"_cp437},         // invierna, inverna
    {"desinvernar"_cp437, OtherField::PRESENT_STEM, "desinvern"_cp437},   // as invernar
    {"ivernar"_cp437, OtherField::PRESENT_STEM, "iviern"_cp437},          // invernar's old form
    {"soterrar"_cp437, OtherField::PRESENT_STEM, "sotierr"_cp437},        // soterro prevails, sotierro
    // Rare verbs the dictionary gives a stem change and use gives none, or
    // the reverse: not settled, both taken.
    {"apercollar"_cp437, OtherField::PRESENT_STEM, "apercuell"_cp437},
    {"aplegar"_cp437, OtherField::PRESENT_STEM, "apleg"_cp437},
    {"atesar"_cp437, OtherField::PRESENT_STEM, "aties"_cp437},
    {"entesar"_cp437, OtherField::PRESENT_STEM, "enties"_cp437},
    {"estercolar"_cp437, OtherField::PRESENT_STEM, "estercuel"_cp437},
    {"remembrar"_cp437, OtherField::PRESENT_STEM, "remembr"_cp437},
    {"resolgar"_cp437, OtherField::PRESENT_STEM, "resuelg"_cp437},
    {"retesar"_cp437, OtherField::PRESENT_STEM, "reties"_cp437},
    {"tonar"_cp437, OtherField::PRESENT_STEM, "tuen"_cp437},
    // Both stresses valid (DPD, NGLE: the -cuar verbs, and these -iar).
    {"adecuar"_cp437, OtherField::PRESENT_STEM, "adecu"_cp437},  // adecuo, adecúo
    {"apropincuar"_cp437, OtherField::PRESENT_STEM, "apropincu"_cp437},
    {"colicuar"_cp437, OtherField::PRESENT_STEM, "colicu"_cp437},
    {"evacuar"_cp437, OtherField::PRESENT_STEM, "evacu"_cp437},
    {"licuar"_cp437, OtherField::PRESENT_STEM, "licu"_cp437},
    {"oblicuar"_cp437, OtherField::PRESENT_STEM, "oblicu"_cp437},
    {"promiscuar"_cp437, OtherField::PRESENT_STEM, "promiscu"_cp437},
    {"agriar"_cp437, OtherField::PRESENT_STEM, "agrí"_cp437},        // agrio, agrío
    {"auxiliar"_cp437, OtherField::PRESENT_STEM, "auxilí"_cp437},    // auxilio, auxilío
    {"expatriar"_cp437, OtherField::PRESENT_STEM, "expatri"_cp437},  // expatrío, expatrio
    {"repatriar"_cp437, OtherField::PRESENT_STEM, "repatri"_cp437},  // repatrío, repatrio
    {"historiar"_cp437, OtherField::PRESENT_STEM, "histori"_cp437},  // historío, historio
    {"paliar"_cp437, OtherField::PRESENT_STEM, "palí"_cp437},        // palio, palío
    {"vidriar"_cp437, OtherField::PRESENT_STEM, "vidri"_cp437},      // vidrío, vidrio
    // Rare verbs whose model (enviar or anunciar, aislar or bailar) the
    // dictionary does not make clear: both stresses taken.
    {"correntiar"_cp437, OtherField::PRESENT_STEM, "correntí"_cp437},
    {"desairar"_cp437, OtherField::PRESENT_STEM, "desair"_cp437},  // desaíro, desairo
    {"enzainar"_cp437, OtherField::PRESENT_STEM, "enzaín"_cp437},
    {"espurriar"_cp437, OtherField::PRESENT_STEM, "espurri"_cp437},  // espurrío, espurrio
    {"maular"_cp437, OtherField::PRESENT_STEM, "maul"_cp437},        // maúlo, maulo
    // The -scer verbs: evanezco as agradecer, evanesco keeping the stem's
    // letters; no conjugation note settles it, both taken.
    {"evanescer"_cp437, OtherField::SUBJUNCTIVE_STEM, "evanesqu"_cp437},
    {"fosforescer"_cp437, OtherField::SUBJUNCTIVE_STEM, "fosforesqu"_cp437},
    {"pubescer"_cp437, OtherField::SUBJUNCTIVE_STEM, "pubesqu"_cp437},
    // Both valid (DPD): irgo, yergo; irgamos in both:
    {"erguir"_cp437, OtherField::PRESENT_STEM, "yergu"_cp437},
    {"erguir"_cp437, OtherField::SUBJUNCTIVE_STEM, ""},  // yerga from the present stem
    // Double participles, both valid (DPD): impreso, imprimido; frito,
    // freído; provisto, proveído; inscrito, and inscripto in the River Plate.
    {"adscribir"_cp437, OtherField::PARTICIPLE, "adscripto"_cp437},
    {"bienquerer"_cp437, OtherField::PARTICIPLE, "bienquisto"_cp437},
    {"circunscribir"_cp437, OtherField::PARTICIPLE, "circunscripto"_cp437},
    {"describir"_cp437, OtherField::PARTICIPLE, "descripto"_cp437},
    {"desproveer"_cp437, OtherField::PARTICIPLE, "desproveído"_cp437},
    {"freír"_cp437, OtherField::PARTICIPLE, "frito"_cp437},
    {"imprimir"_cp437, OtherField::PARTICIPLE, "imprimido"_cp437},
    {"inscribir"_cp437, OtherField::PARTICIPLE, "inscripto"_cp437},
    {"malquerer"_cp437, OtherField::PARTICIPLE, "malquisto"_cp437},
    {"prescribir"_cp437, OtherField::PARTICIPLE, "prescripto"_cp437},
    {"proscribir"_cp437, OtherField::PARTICIPLE, "proscripto"_cp437},
    {"proveer"_cp437, OtherField::PARTICIPLE, "proveído"_cp437},
    {"refreír"_cp437, OtherField::PARTICIPLE, "refrito"_cp437},
    {"reimprimir"_cp437, OtherField::PARTICIPLE, "reimprimido"_cp437},
    {"sobreimprimir"_cp437, OtherField::PARTICIPLE, "sobreimpreso"_cp437},
    {"sofreír"_cp437, OtherField::PARTICIPLE, "sofrito"_cp437},
    {"subscribir"_cp437, OtherField::PARTICIPLE, "subscripto"_cp437},
    {"suscribir"_cp437, OtherField::PARTICIPLE, "suscripto"_cp437},
    {"transcribir"_cp437, OtherField::PARTICIPLE, "transcripto"_cp437},
    {"trascribir"_cp437, OtherField::PARTICIPLE, "trascripto"_cp437},
    {"veer"_cp437, OtherField::PARTICIPLE, "veído"_cp437},
    // The compounds of decir: prediré, and predeciré in use (DPD).
    {"condecir"_cp437, OtherField::FUTURE_STEM, "condecir"_cp437},
    {"contradecir"_cp437, OtherField::FUTURE_STEM, "contradecir"_cp437},
    {"desdecir"_cp437, OtherField::FUTURE_STEM, "desdecir"_cp437},
    {"entredecir"_cp437, OtherField::FUTURE_STEM, "entredecir"_cp437},
    {"interdecir"_cp437, OtherField::FUTURE_STEM, "interdecir"_cp437},
    {"predecir"_cp437, OtherField::FUTURE_STEM, "predecir"_cp437},
    {"redecir"_cp437, OtherField::FUTURE_STEM, "redecir"_cp437},
    // Variants the DPD gives: raer raigo rayo; roer roo roigo royo; yacer
    // yazco yazgo yago, yaz yace; satisfacer satisfaz beside satisface.
    {"corroer"_cp437, OtherField::SUBJUNCTIVE_STEM, "corroigu"_cp437},
    {"corroer"_cp437, OtherField::SUBJUNCTIVE_STEM, "corroy"_cp437},
    {"raer"_cp437, OtherField::SUBJUNCTIVE_STEM, "ray"_cp437},
    {"roer"_cp437, OtherField::SUBJUNCTIVE_STEM, "roigu"_cp437},
    {"roer"_cp437, OtherField::SUBJUNCTIVE_STEM, "roy"_cp437},
    {"satisfacer"_cp437, OtherField::IMPERATIVE, "satisfaz"_cp437},
    {"subyacer"_cp437, OtherField::SUBJUNCTIVE_STEM, "subyazgu"_cp437},
    {"subyacer"_cp437, OtherField::SUBJUNCTIVE_STEM, "subyagu"_cp437},
    {"subyacer"_cp437, OtherField::IMPERATIVE, "subyace"_cp437},
    {"yacer"_cp437, OtherField::SUBJUNCTIVE_STEM, "yazgu"_cp437},
    {"yacer"_cp437, OtherField::SUBJUNCTIVE_STEM, "yagu"_cp437},
    {"yacer"_cp437, OtherField::IMPERATIVE, "yace"_cp437},
    // estrego, as the drill always showed and as use has it; estriego, as
    // the dictionary conjugates it (acertar).
    {"estregar"_cp437, OtherField::PRESENT_STEM, "estrieg"_cp437},
};
constexpr std::size_t other_form_count = std::size(other_forms);

namespace {

using rows::word;

// Whole infinitives for keys; values words, empty only where a row takes
// the subjunctive stem away (erguir: yerga from the present stem).
constexpr bool other_forms_good() {
    for (const OtherForm& f : other_forms)
        if (f.key.size() < 3 || f.key.back() != 'r' || !word(f.key) || !word(f.value) ||
            (f.value.empty() && f.field != OtherField::SUBJUNCTIVE_STEM))
            return false;
    return true;
}

}  // namespace

static_assert(other_forms_good(), "an other_forms row is not a whole infinitive and a value");
