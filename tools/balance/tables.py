#!/usr/bin/env python3
"""Checks the six configuration tables and prints what their numbers mean in play.

    python3 tools/balance/tables.py [data/xml]

Checks: every table parses, each row has the attributes in the positions the game reads,
keys are unique, ranges are "a-b" with a <= b, every weighted draw reaches 1 when the
weights are added up in single precision (a draw of exactly 1.0 must still find an entry),
skill descriptions carry no Latin letter but the "n" placeholder, enemy rules ascend and
name existing gacha offers.

Report: level-1 attributes of a slime made of ten equal talents (the starting colony and
every enemy are made this way), the enemy rule that each terrain and depth level picks
for its cards, and the card rewards per depth level. Arithmetic follows the game:
single precision, floors where the game floors.

Exits 1 when a check fails.
"""
import math
import random
import struct
import sys
import xml.dom.minidom as minidom
from pathlib import Path

ERRORS = []
TABLE = [""]  # the table being read, for messages about nested rows


def fail(table, row, attr, msg):
    ERRORS.append(f"{table}: row {row}, attribute {attr}: {msg}")


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def rows(path):
    TABLE[0] = path.stem
    try:
        doc = minidom.parse(str(path))
    except Exception as e:  # missing file or not well-formed XML
        fail(path.stem, "-", "-", str(e))
        return []
    root = doc.documentElement
    if root.tagName != "数据":
        fail(path.stem, 0, "-", "root element must be 数据")
    out = []
    for n in root.childNodes:
        if n.nodeType == n.TEXT_NODE and not n.data.strip():
            continue
        if n.nodeType != n.ELEMENT_NODE:
            fail(path.stem, len(out), "-", f"only elements may stand between rows, found node type {n.nodeType}")
            continue
        out.append(n)
    return out


def children(el):
    out = []
    for c in el.childNodes:
        if c.nodeType == c.ELEMENT_NODE:
            out.append(c)
        elif c.nodeType == c.TEXT_NODE and not c.data.strip():
            continue
        elif el.tagName != "技能":  # a skill's inner text is its description
            fail(TABLE[0], f"<{el.tagName}>", "-",
                 f"only elements may stand between rows, found {c.nodeName} {c.nodeValue!r}")
    return out


def attrs(el):
    # minidom keeps document order of attributes
    return [(a.name, a.value) for a in el.attributes.values()]


def as_int(table, row, name, v):
    try:
        if v.strip() != v or not v.lstrip("-").isdigit():
            raise ValueError
        return int(v)
    except ValueError:
        fail(table, row, name, f"expected an integer, got {v!r}")
        return 0


def as_float(table, row, name, v):
    try:
        return float(v)
    except ValueError:
        fail(table, row, name, f"expected a decimal, got {v!r}")
        return 0.0


def as_range(table, row, name, v, conv):
    parts = v.split("-")
    if len(parts) != 2:
        fail(table, row, name, f"expected a range a-b with non-negative bounds, got {v!r}")
        return (0, 0)
    a = conv(table, row, name, parts[0])
    b = conv(table, row, name, parts[1])
    if a > b:
        fail(table, row, name, f"lower bound above upper bound in {v!r}")
    return (a, b)


def check_weights(table, row, pairs):
    """pairs: list of (label, decimal text). The draw takes r in [0, 1] and walks the running sum."""
    s32 = 0.0
    s64 = 0.0
    exact = 0
    for _, v in pairs:
        w = f32(float(v))
        s32 = f32(s32 + w)
        s64 += w
        exact += round(float(v) * 10000)
    if exact != 10000:
        fail(table, row, "weights", f"weights add up to {exact / 10000}, expected 1")
    elif s32 < 1.0 or s64 < 1.0:
        fail(table, row, "weights", f"weights add up to {s32!r} in single precision; a draw of 1.0 would find nothing")


# ---------------------------------------------------------------- readers


def read_terrains(d):
    t = "地形"
    out = []
    keys = set()
    for i, r in enumerate(rows(d / "地形.xml")):
        a = attrs(r)
        if len(a) < 3:
            fail(t, i, "-", "a terrain needs 索引, 名称, 探索度")
            continue
        idx = as_int(t, i, a[0][0], a[0][1])
        if idx in keys:
            fail(t, i, a[0][0], f"key {idx} occurs twice")
        keys.add(idx)
        deg = as_float(t, i, a[2][0], a[2][1])
        ch = children(r)
        if len(ch) < 2:
            fail(t, i, "-", "a terrain needs a depth group and a battle object element")
            continue
        levels = {}
        for j, lv in enumerate(children(ch[0])):
            la = attrs(lv)
            if len(la) < 7:
                fail(t, i, "-", f"depth row {j} needs 7 attributes, has {len(la)}")
                continue
            key = as_int(t, i, la[0][0], la[0][1])
            if key in levels:
                fail(t, i, la[0][0], f"depth level {key} occurs twice")
            names = [n for n, _ in la[1:5]]
            if names != ["食物牌概率", "精华牌概率", "回血牌概率", "回蓝牌概率"]:
                fail(t, i, "1-4", f"card kind names must be 食物牌概率 精华牌概率 回血牌概率 回蓝牌概率, got {names}")
            check_weights(t, f"{i} depth {key}", la[1:5])
            levels[key] = {
                "kinds": [(n, float(v)) for n, v in la[1:5]],
                "reward": as_range(t, i, la[5][0], la[5][1], as_int),
                "enemy": as_range(t, i, la[6][0], la[6][1], as_int),
            }
        if sorted(levels) != [1, 2, 3, 4, 5, 6]:
            fail(t, i, "深度", f"depth levels must be 1 to 6, got {sorted(levels)}")
        objs = [as_range(t, i, n, v, as_int) for n, v in attrs(ch[1])]
        if len(objs) > 10:
            fail(t, i, "战斗物件", "at most ten battle object kinds (0 to 9)")
        out.append({"index": idx, "name": a[1][1], "degree": deg, "levels": levels, "objects": objs})
    return out


def read_cards(d):
    t = "翻牌"
    groups = rows(d / "翻牌.xml")
    if len(groups) < 2:
        fail(t, 0, "-", "needs the difficulty group and the type group")
        return [], []
    diffs, types = [], []
    for i, r in enumerate(children(groups[0])):
        a = attrs(r)
        diffs.append((as_int(t, i, a[0][0], a[0][1]), a[1][1], as_float(t, i, a[2][0], a[2][1]),
                      as_int(t, i, a[3][0], a[3][1]), a[2][1]))
    for i, r in enumerate(children(groups[1])):
        a = attrs(r)
        types.append((as_int(t, i, a[0][0], a[0][1]), a[1][1], as_int(t, i, a[2][0], a[2][1]),
                      as_float(t, i, a[3][0], a[3][1]), a[3][1]))
    check_weights(t, "难度组", [(x[1], x[4]) for x in diffs])
    check_weights(t, "类型组", [(x[1], x[4]) for x in types])
    if sorted(x[0] for x in types) != list(range(7)):
        fail(t, "类型组", "索引", "card types must be 0 to 6")
    if len({x[0] for x in diffs}) != len(diffs):
        fail(t, "难度组", "难度", "a difficulty occurs twice")
    return diffs, types


SKILL_FIELDS = {"类别": int, "索引": int, "名称": str, "寿命": int, "攻防血": float, "耗蓝倍率": float,
                "恢复倍率": float, "降攻倍率": float, "伤害倍率": float, "增防倍率": float, "治疗倍率": float,
                "耗蓝": int}


def read_skills(d):
    t = "技能"
    groups = rows(d / "技能.xml")
    out = []
    for g in (0, 1):
        if len(groups) <= g:
            fail(t, g, "-", f"skill group {g} missing")
            out.append({})
            continue
        m = {}
        for i, r in enumerate(children(groups[g])):
            s = {k: (0 if c is int else 0.0 if c is float else "") for k, c in SKILL_FIELDS.items()}
            s["介绍"] = "".join(c.data for c in r.childNodes if c.nodeType == c.TEXT_NODE)
            a = attrs(r)
            if "索引" not in [n for n, _ in a]:
                fail(t, f"{g}/{i}", "索引", "every skill row sets 索引")
            for n, v in a:
                if n not in SKILL_FIELDS:
                    fail(t, f"{g}/{i}", n, "not a field of the skill record")
                    continue
                c = SKILL_FIELDS[n]
                s[n] = as_int(t, i, n, v) if c is int else as_float(t, i, n, v) if c is float else v
            latin = [ch for ch in s["介绍"] if ch.isascii() and ch.isalpha() and ch != "n"]
            if latin:
                fail(t, f"{g}/{i}", "介绍", f"Latin letters other than the placeholder n: {''.join(latin)}")
            if s["索引"] in m:
                fail(t, f"{g}/{i}", "索引", f"index {s['索引']} occurs twice in group {g}")
            m[s["索引"]] = s
        out.append(m)
    if sorted(out[0]) != [0, 1, 2]:
        fail(t, 0, "索引", "form skills must be 0, 1, 2")
    if sorted(out[1]) != list(range(8)):
        fail(t, 1, "索引", "talent skills must be 0 to 7")
    return out


GROWTHS = ["生命成长", "蓝量成长", "攻击成长", "防御成长", "智力",
           "生命元素", "寒冰元素", "火焰元素", "雷电元素", "光明元素", "黑暗元素"]


def read_talents(d):
    t = "天赋"
    out = {}
    for i, r in enumerate(rows(d / "天赋.xml")):
        a = attrs(r)
        if len(a) != 14:
            fail(t, i, "-", f"a talent needs 14 attributes (索引, 名称, 寿命, eleven growths), has {len(a)}")
            continue
        idx = as_int(t, i, a[0][0], a[0][1])
        if idx in out:
            fail(t, i, a[0][0], f"key {idx} occurs twice")
        names = [n for n, _ in a[3:]]
        if names != GROWTHS:
            fail(t, i, "3-13", f"growths must be, in order, {' '.join(GROWTHS)}")
        out[idx] = {"name": a[1][1], "life": as_range(t, i, a[2][0], a[2][1], as_int),
                    "growths": [(n, as_range(t, i, n, v, as_float)) for n, v in a[3:]]}
    if sorted(out) != list(range(21)):
        fail(t, "-", "索引", "talents must be 0 to 20")
    return out


def read_gacha(d, talents):
    t = "抽卡"
    out = []
    for i, r in enumerate(rows(d / "抽卡.xml")):
        a = attrs(r)
        if len(a) < 4:
            fail(t, i, "-", "an offer needs the four texts a, b, c, d")
        w = []
        for c in children(r):
            ca = attrs(c)
            k = as_int(t, i, ca[0][0], ca[0][1])
            if k not in talents:
                fail(t, i, ca[0][0], f"talent {k} does not exist")
            if k in [x for x, _ in w]:
                fail(t, i, ca[0][0], f"talent {k} listed twice")
            w.append((k, ca[1][1]))
        check_weights(t, i, w)
        out.append({"texts": [v for _, v in a[:4]], "weights": [(k, float(v)) for k, v in w]})
    if len(out) < 2:
        fail(t, "-", "-", "needs offer 0 (essence) and at least one gem offer")
    return out


def read_enemies(d, gacha):
    t = "敌人"
    out = []
    for i, r in enumerate(rows(d / "敌人.xml")):
        a = attrs(r)
        if len(a) < 6:
            fail(t, i, "-", "an enemy rule needs 6 attributes")
            continue
        e = {"index": as_int(t, i, a[0][0], a[0][1]), "final": as_int(t, i, a[1][0], a[1][1]),
             "pool": as_int(t, i, a[2][0], a[2][1]), "count": as_range(t, i, a[3][0], a[3][1], as_int),
             "level": as_range(t, i, a[4][0], a[4][1], as_int), "reward": as_range(t, i, a[5][0], a[5][1], as_int)}
        if e["index"] != i:
            fail(t, i, a[0][0], f"rules must be keyed 0, 1, 2 ... in row order, got {e['index']}")
        if out and e["final"] <= out[-1]["final"]:
            fail(t, i, a[1][0], "敌人最终值 must ascend")
        if not 0 <= e["pool"] < len(gacha):
            fail(t, i, a[2][0], f"no gacha offer {e['pool']}")
        if not (1 <= e["level"][0] and e["level"][1] <= 200):
            fail(t, i, a[4][0], "levels run from 1 to 200")
        out.append(e)
    return out


# ---------------------------------------------------------------- game arithmetic


def draw(weights, rng):
    r = rng.random()
    s = 0.0
    for k, w in weights:
        s = f32(s + f32(w))
        if r <= s:
            return k
    return None


def uniform_slime(talent, level, rng, warrior=False):
    """Ten talents of one kind, level `level`; purity 1."""
    sums = {}
    life = 0
    for _ in range(10):
        life += rng.randint(*talent["life"])
        for n, (lo, hi) in talent["growths"]:
            v = f32(f32(lo) + f32(f32(rng.random()) * f32(f32(hi) - f32(lo))))
            sums[n] = f32(sums.get(n, 0.0) + v)
    I = sums["智力"]

    def g(x):
        return math.floor(f32(f32(f32(f32(x) * f32(level + 20)) * I) * 1.0))

    elems = GROWTHS[5:]
    own = [i for i, (n, (lo, hi)) in enumerate(talent["growths"][5:]) if hi == max(h for _, (_, h) in talent["growths"][5:])]
    white = len(own) == 6
    if white:
        el = 0.0
        for n in elems:
            el = f32(el + sums[n])
    else:
        el = sums[elems[own[0]]]
    s = {"血量": g(sums["生命成长"]), "蓝量": g(sums["蓝量成长"]), "攻击": g(sums["攻击成长"]),
         "防御": g(sums["防御成长"]), "元素力": g(el), "寿命": life}
    if warrior:
        for k in ("攻击", "防御", "血量"):
            s[k] = math.ceil(f32(s[k] * f32(1.1)))
        s["寿命"] *= 10
    return s


def skill_numbers(skill, power):
    cost = skill["耗蓝"] if skill["索引"] == 7 else math.floor(f32(f32(skill["耗蓝倍率"]) * f32(power)))
    factor = {0: "恢复倍率", 1: "降攻倍率", 2: "伤害倍率", 3: "伤害倍率", 4: "增防倍率", 6: "治疗倍率"}.get(skill["索引"])
    strength = math.floor(f32(f32(skill[factor]) * f32(power))) if factor else None
    return cost, strength


# ---------------------------------------------------------------- report


def main():
    d = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "data" / "xml"
    terrains = read_terrains(d)
    diffs, types = read_cards(d)
    skills = read_skills(d)
    talents = read_talents(d)
    gacha = read_gacha(d, talents)
    enemies = read_enemies(d, gacha)
    if ERRORS:
        print("\n".join(ERRORS))
        return 1
    rng = random.Random(1)
    colours = ["绿", "蓝", "红", "紫", "金", "黑", "白"]

    print("Level-1 slime of ten equal talents (mean and range over 2000 slimes):")
    print(f"{'talent':10}{'health':>17}{'mana':>17}{'attack':>15}{'defence':>15}{'element':>15}{'life days':>17}  skill: cost / strength")
    for idx in range(21):
        samples = [uniform_slime(talents[idx], 1, rng) for _ in range(2000)]
        line = f"{idx:2} {talents[idx]['name']:6}"
        for k in ("血量", "蓝量", "攻击", "防御", "元素力", "寿命"):
            vs = [s[k] for s in samples]
            line += f"{sum(vs) / len(vs):>8.1f} {min(vs):>3}-{max(vs):<4}"
        sk = skills[1][idx % 7]
        power = round(sum(s["元素力"] for s in samples) / len(samples))
        cost, strength = skill_numbers(sk, power)
        mana = sum(s["蓝量"] for s in samples) / len(samples)
        line += f"  {sk['名称']}: {cost} / {strength if strength is not None else '-'}  ({mana / cost if cost else float('inf'):.1f} casts)"
        print(line)

    print("\nEnemy rules picked by enemy cards (share of enemy cards; card multiplier = type x difficulty):")
    enemy_types = [x for x in types if x[0] in (4, 5, 6)]
    tw = sum(x[3] for x in enemy_types)
    mult = {}
    for et in enemy_types:
        for df in diffs:
            m = et[2] * df[3]
            mult[m] = mult.get(m, 0.0) + et[3] / tw * df[2]

    def pick(value):
        for e in enemies:
            if e["final"] >= value:
                return e["index"]
        return len(enemies) - 1

    for tr in terrains:
        for lv in (1, 2, 3, 4, 5, 6):
            lo, hi = tr["levels"][lv]["enemy"]
            dist = {}
            for m, p in mult.items():
                for v in range(lo, hi + 1):
                    k = pick(v * m)
                    dist[k] = dist.get(k, 0.0) + p / (hi - lo + 1)
            shown = " ".join(f"r{k}:{p * 100:.0f}%" for k, p in sorted(dist.items()) if p >= 0.005)
            print(f"  {tr['name']} depth {lv} (enemy {lo}-{hi}): {shown}")

    print("\nEnemy rules (count, level, pool, what a level-L warrior of the pool's commonest talent has):")
    for e in enemies:
        pool = gacha[e["pool"]]["weights"]
        top = max(pool, key=lambda kw: kw[1])[0]
        lvl = (e["level"][0] + e["level"][1]) // 2
        s = uniform_slime(talents[top], lvl, rng, warrior=True)
        print(f"  r{e['index']:<2} <= {e['final']:<6} count {e['count'][0]}-{e['count'][1]} level {e['level'][0]}-{e['level'][1]} "
              f"pool {e['pool']} essence {e['reward'][0]}-{e['reward'][1]}; e.g. {talents[top]['name']} L{lvl}: "
              f"hp {s['血量']} atk {s['攻击']} def {s['防御']}")

    print("\nCard rewards at each depth of 草原 (small / medium / large, normal difficulty, mid roll):")
    tr = terrains[0]
    for lv in range(1, 7):
        lo, hi = tr["levels"][lv]["reward"]
        p = (lo + hi) // 2
        sizes = [p * 1, p * 2, p * 3]
        print(f"  depth {lv}: food {[20 * x for x in sizes]} essence {[math.floor(x * 0.1) for x in sizes]} "
              f"health {[math.floor(x * 0.5) for x in sizes]} mana {sizes} gems {max(1, math.floor(p * 0.03))}")

    print("\nStart: terrains with exploration > 0:",
          ", ".join(f"{t['name']} {t['degree']}" for t in terrains if t["degree"] > 0),
          f"(total {sum(t['degree'] for t in terrains):.2f})")
    print("All checks passed.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
