#!/usr/bin/env python3
"""Rough balance simulation on top of the tables.

    python3 tools/balance/simulate.py [--runs N] [--days D] [--seed S]

1. Single battles: the fresh starting colony (five green and five red level-1 slimes)
   against each enemy rule, on the 草原 board: win rate and slimes lost.
2. Colonies: a new save slot plays D days: one card a day, a migration to 草原 whenever
   the row is all turned over; after each card the player levels injured or drained slimes
   with essence (a level-up refills health and mana), then levels its purest slimes, and
   buys gacha slimes only when the colony is down to five. Reports battles won, slimes
   lost, how many colonies are still alive after one, two, three weeks, a month.

The battle follows the game's rules for reach, damage, skills, spores and the enemy's
placement, attack and move choices. The player is a simple greedy one: it strikes when
its group can kill a target or already has three slimes on it, otherwise brings another
slime into reach first; it keeps slimes too weak to hurt the enemy in the reserve; it
never undoes and never watches an advertisement. Animations and timing are left out:
everything resolves in order, and births and splits skip the talent mutation. It is a
guide for tuning the tables, not a replacement for playing.
"""
import argparse
import math
from collections import defaultdict
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import tables as T  # noqa: E402

f32 = T.f32
COLOURS = ["绿色", "蓝色", "红色", "紫色", "金色", "黑色", "白色", "彩色"]
SPORE = {3: "绿色", 4: "红色", 5: "蓝色", 6: "紫色", 7: "金色", 8: "黑色", 9: "白色"}


class Data:
    def __init__(self, d):
        self.terrains = T.read_terrains(d)
        self.diffs, self.types = T.read_cards(d)
        self.skills = T.read_skills(d)
        self.talents = T.read_talents(d)
        self.gacha = T.read_gacha(d, self.talents)
        self.enemies = T.read_enemies(d, self.gacha)
        if T.ERRORS:
            raise SystemExit("\n".join(T.ERRORS))


class Slime:
    def __init__(self, data, talent_list, level, rng):
        self.data = data
        self.talents = []
        for idx in talent_list:
            rule = data.talents[idx]
            g = {}
            for n, (lo, hi) in rule["growths"]:
                g[n] = f32(f32(lo) + f32(f32(rng.random()) * f32(f32(hi) - f32(lo))))
            self.talents.append((idx, rng.randint(*rule["life"]), g))
        self.level = level
        self.exp = 0
        self.age = 1
        self.form = 0
        self.reward = 0
        self.side = 1
        self.x = self.y = -1
        self.mod_atk = self.mod_def = 0
        self.summarise()
        self.recompute()

    def summarise(self):
        self.growth = {}
        weights = {}
        awakened = set()
        total = 0
        for idx, _, g in self.talents:
            if idx > 6:
                awakened.add(idx)
            e, w = idx % 7, idx // 7 + 1
            total += w
            weights[e] = weights.get(e, 0) + w
            for n, v in g.items():
                self.growth[n] = f32(self.growth.get(n, 0.0) + v)
        if len(awakened) > 6:
            self.element, self.purity = 7, 1.0
        else:
            best = 0
            for e in range(7):
                if weights.get(e, 0) > best:
                    best, self.element = weights[e], e
                    self.purity = f32(best / total)
        self.colour = COLOURS[self.element]
        self.skill = self.data.skills[1][self.element]
        self.life_cap = sum(l for _, l, _ in self.talents) * (5 if self.element == 7 else 1)

    def recompute(self):
        L, I, P = self.level, self.growth["智力"], self.purity

        def g(x):
            return math.floor(f32(f32(f32(f32(x) * f32(L + 20)) * I) * P))

        names = list(self.growth)
        if self.element >= 6:
            el = 0.0
            for n in T.GROWTHS[5:]:
                el = f32(el + self.growth[n])
        else:
            el = self.growth[names[self.element + 5]]
        self.hp_max = self.hp = g(self.growth["生命成长"])
        self.mp_max = self.mp = g(self.growth["蓝量成长"])
        self.atk = g(self.growth["攻击成长"])
        self.dfn = g(self.growth["防御成长"])
        self.power = g(el)
        if self.form in (1, 2):
            k = f32(1.1) if self.form == 1 else f32(0.5)
            self.atk = math.ceil(f32(self.atk * k))
            self.dfn = math.ceil(f32(self.dfn * k))
            self.hp_max = self.hp = math.ceil(f32(self.hp_max * k))

    # clamped readings, as the game's properties give them
    @property
    def HP(self):
        return max(0, min(self.hp, self.hp_max))

    @property
    def MP(self):
        return max(0, min(self.mp, self.mp_max))

    def cost(self):
        if self.skill["索引"] == 7:
            return self.skill["耗蓝"]
        return math.floor(f32(f32(self.skill["耗蓝倍率"]) * f32(self.power)))

    def strength(self, field):
        return math.floor(f32(f32(self.skill[field]) * f32(self.power)))

    def enough_mana(self):
        return self.MP >= self.cost()

    def add_exp(self, v):
        self.exp += v
        while self.level < 200 and self.exp >= 2 * self.level ** 2:
            self.exp -= 2 * self.level ** 2
            self.level += 1
            self.recompute()


def enterable(tile_obj, s):
    return tile_obj == -1 or tile_obj >= 3 or (tile_obj == 2 and s.colour == "蓝色")


def dist(ax, ay, bx, by):
    return math.sqrt(f32((ax - bx) ** 2 + (ay - by) ** 2))


class Battle:
    def __init__(self, data, terrain, player, enemies, rng):
        self.rng = rng
        self.obj = [[-1] * 10 for _ in range(10)]
        for k, (lo, hi) in enumerate(terrain["objects"]):
            for _ in range(rng.randint(lo, hi)):
                i = rng.randint(0, 99)
                self.obj[i // 10][i % 10] = k
        self.at = [[None] * 10 for _ in range(10)]
        self.enemies = enemies
        for s in enemies:
            s.side = 0
        for s in player:
            s.side = 1
        self.reserve = {0: sorted(enemies, key=lambda s: -s.level), 1: sorted(player, key=lambda s: -s.level)}
        self.board = {0: [], 1: []}
        for s in player + enemies:
            s.mod_atk = s.mod_def = 0
        self.over = None

    # ---- damage routine
    def notice(self, s, amount, kind, attacker=None, source=1):
        if s is None or s.x < 0:
            return
        if kind == 0:
            s.hp = s.HP + amount
        elif kind == 1:
            s.hp = s.HP - amount
        elif kind == 2:
            s.mp = s.MP + amount
        else:
            s.mp = s.MP - amount
        if s.HP <= 0:
            self.at[s.x][s.y] = None
            s.x = s.y = -1
            self.board[s.side].remove(s)
            self.check_end()
            return
        if kind == 1 and s.colour == "紫色" and source == 0 and s.enough_mana() and attacker is not None:
            self.lightning(s, attacker)

    def check_end(self):
        if self.over is not None:
            return
        if not self.reserve[0] and not self.board[0]:
            self.over = "win"
        elif not self.reserve[1] and not self.board[1]:
            self.over = "lose"

    def normal(self, a, t):
        if a.x < 0 or t.x < 0 or self.over:
            return
        dmg = a.atk + a.mod_atk - t.dfn - t.mod_def
        self.notice(t, dmg if dmg >= 2 else 1, 1, a, 0)

    # ---- skills
    def life(self, c):
        heal, cost = c.strength("恢复倍率"), c.cost()
        self.notice(c, heal, 0)
        self.notice(c, cost, 3)

    def ice(self, c, t):
        cost, red = c.cost(), c.strength("降攻倍率")
        self.notice(c, cost, 3)
        if t.x >= 0:
            t.mod_atk -= red

    def fire(self, c, t):
        cost, dmg = c.cost(), c.strength("伤害倍率")
        self.notice(c, cost, 3)
        sx, sy, tx, ty = c.x, c.y, t.x, t.y
        steps = 40
        for i in range(1, steps + 1):
            px = sx + (tx - sx) * i / steps
            py = sy + (ty - sy) * i / steps
            gx, gy = round(px), round(py)
            if (gx, gy) == (tx, ty):
                break
            if (gx, gy) == (sx, sy):
                continue
            o = self.obj[gx][gy]
            if o == 1:
                return
            if o == 0:
                self.obj[gx][gy] = -1
                return
            s = self.at[gx][gy]
            if s is not None and s.side != c.side:
                self.notice(s, dmg, 1, c, 1)
                return
        if t.x >= 0:
            self.notice(t, dmg, 1, c, 1)

    def lightning(self, c, a):
        dmg = c.strength("伤害倍率")
        self.notice(c, c.cost(), 3)
        if a.x >= 0:
            self.notice(a, dmg, 1, c, 1)

    def light(self, c):
        c.mod_def += c.strength("增防倍率")
        self.notice(c, c.cost(), 3)

    def heal(self, c):
        cost, selfdmg, amount = c.cost(), math.floor(f32(c.hp_max * f32(0.1))), c.power
        cands = [s for s in self.board[c.side] if s.HP < s.hp_max]
        if c.MP < cost or c.HP < selfdmg or not cands:
            return
        target = max(cands, key=lambda s: s.HP)  # max keeps the first among equals
        self.notice(c, cost, 3)
        self.notice(c, selfdmg, 1)
        self.notice(target, amount, 0)

    # ---- board moves
    def arrive(self, s, x, y):
        if s.x >= 0:
            self.at[s.x][s.y] = None
        s.x, s.y = x, y
        self.at[x][y] = s
        o = self.obj[x][y]
        if o > 2:
            if SPORE[o] == s.colour:
                exp, hp, mp = 99, s.hp_max, s.mp_max
            else:
                exp, hp, mp = 1, 100, 100
            s.add_exp(exp)
            self.notice(s, hp, 0)
            self.notice(s, mp, 2)
            self.obj[x][y] = -1

    def place(self, s, x, y):
        self.reserve[s.side].remove(s)
        self.board[s.side].append(s)
        self.arrive(s, x, y)

    def free_tiles(self, s):
        return [(i, j) for i in range(10) for j in range(10) if self.at[i][j] is None and enterable(self.obj[i][j], s)]

    def targets(self, side):
        found = {}
        for s in self.board[side]:
            r = 2 if s.colour == "红色" and s.enough_mana() else 1
            for i in range(s.x - r, s.x + r + 1):
                for j in range(s.y - r, s.y + r + 1):
                    if not (0 <= i < 10 and 0 <= j < 10):
                        continue
                    t = self.at[i][j]
                    if t is not None and t.side != side and r >= dist(s.x, s.y, i, j):
                        found.setdefault(t, []).append(s)
        return found

    def attack(self, target, attackers, enemy_turn):
        for a in attackers:
            if self.over or a.x < 0:
                continue
            if not a.enough_mana():
                self.normal(a, target)
            elif a.colour == "红色":
                if target.x >= 0:
                    self.fire(a, target)
            elif a.colour == "蓝色":
                if target.x >= 0:
                    self.ice(a, target)
                self.normal(a, target)
            elif a.colour == "绿色":
                if a.HP <= math.floor(f32(a.hp_max * f32(0.5))):
                    self.life(a)
                self.normal(a, target)
            else:
                self.normal(a, target)

    def end_of_turn(self, side):
        for s in list(self.board[side]):
            if self.over:
                return
            if s.x < 0:
                continue
            if s.colour == "白色":
                self.heal(s)
            elif s.colour == "金色" and s.enough_mana():
                self.light(s)

    def move(self, s, x, y):
        if s.colour == "黑色" and s.enough_mana() and dist(s.x, s.y, x, y) > 1:
            self.notice(s, s.cost(), 3)
        self.arrive(s, x, y)

    # ---- the enemy, as the game plays it
    def enemy_turn(self):
        if self.reserve[0]:
            s = self.reserve[0][0]
            spores, players = [], []
            for i in range(10):
                for j in range(10):
                    if self.at[i][j] is None and self.obj[i][j] > 2:
                        if SPORE[self.obj[i][j]] == s.colour:
                            return self.place(s, i, j)
                        spores.append((i, j))
                    elif self.at[i][j] is not None and self.at[i][j].side == 1:
                        players.append((i, j))
            if spores:
                return self.place(s, *self.rng.choice(spores))
            for x, y in players:
                cand = []
                if 1 <= x <= 8:
                    cand += [(x - 1, y), (x + 1, y)]
                if 1 <= y <= 8:
                    cand += [(x, y - 1), (x, y + 1)]
                cand = [(i, j) for i, j in cand if self.at[i][j] is None and enterable(self.obj[i][j], s)]
                if cand:
                    return self.place(s, *self.rng.choice(cand))
            free = self.free_tiles(s)
            if free:
                return self.place(s, *self.rng.choice(free))
        found = self.targets(0)
        if found:
            target = max(found, key=lambda t: len(found[t]))
            return self.attack(target, found[target], True)
        if not self.board[0] or not self.board[1]:
            return
        s = self.rng.choice(self.board[0])
        far = s.colour == "黑色" and s.enough_mana()
        dests = [(i, j) for i, j in self.free_tiles(s)
                 if (i - s.x) ** 2 + (j - s.y) ** 2 == 1 or (far and (i - s.x) ** 2 + (j - s.y) ** 2 > 1)]
        if not dests:
            return
        goal = min(self.board[1], key=lambda p: dist(s.x, s.y, p.x, p.y))
        dest = min(dests, key=lambda t: dist(t[0], t[1], goal.x, goal.y))
        self.move(s, *dest)

    # ---- a greedy player
    def reach(self, s):
        return 2 if s.colour == "红色" and s.enough_mana() else 1

    def player_turn(self):
        found = self.targets(1)

        def damage(t):
            dmg = 0
            for a in found[t]:
                if a.colour == "红色" and a.enough_mana():
                    dmg += a.strength("伤害倍率")
                else:
                    dmg += max(1, a.atk + a.mod_atk - t.dfn - t.mod_def)
            return dmg

        best = max(found, key=lambda t: (damage(t) >= t.HP, damage(t), -t.HP)) if found else None
        if best is not None and damage(best) >= best.HP:
            return self.attack(best, found[best], False)
        if self.reserve[1] and self.board[0] and (best is None or len(found[best]) < 3):
            # bring another slime into reach of an enemy before striking: the whole
            # group attacks in one action, so numbers decide the exchange
            options = []
            # a slime too weak to hurt anyone stays safe in the reserve
            fighters = [s for s in self.reserve[1]
                        if s.atk - max(e.dfn for e in self.board[0]) >= 3 or (s.colour == "红色" and s.enough_mana())]
            for s in fighters:
                for i, j in self.free_tiles(s):
                    for e in self.board[0]:
                        d = dist(i, j, e.x, e.y)
                        if d <= self.reach(s):
                            safe = d > 1  # a red slime throwing from two tiles away
                            options.append((safe, -e.HP, s.HP, s, i, j))
            if options:
                _, _, _, s, i, j = max(options, key=lambda o: o[:3])
                return self.place(s, i, j)
        if best is not None:
            return self.attack(best, found[best], False)
        if self.reserve[1]:
            s = max(self.reserve[1], key=lambda p: (p.HP, p.level))
            free = self.free_tiles(s)
            own = [(i, j) for i, j in free if self.obj[i][j] > 2 and SPORE[self.obj[i][j]] == s.colour]
            if own:
                return self.place(s, *own[0])
            if self.board[1]:
                def closeness(t):
                    return min(dist(t[0], t[1], p.x, p.y) for p in self.board[1])
                return self.place(s, *min(free, key=closeness))
            return self.place(s, *self.rng.choice(free))
        if not self.board[0]:
            return
        move = None
        for s in self.board[1]:
            goal = min(self.board[0], key=lambda e: dist(s.x, s.y, e.x, e.y))
            for i, j in self.free_tiles(s):
                if (i - s.x) ** 2 + (j - s.y) ** 2 == 1:
                    d = dist(i, j, goal.x, goal.y)
                    if move is None or d < move[0]:
                        move = (d, s, i, j)
        if move:
            self.move(move[1], move[2], move[3])

    def run(self, max_turns=400):
        self.check_end()
        for _ in range(max_turns):
            if self.over:
                break
            self.player_turn()
            if not self.over:
                self.end_of_turn(1)
            if self.over:
                break
            self.enemy_turn()
            if not self.over:
                self.end_of_turn(0)
        return self.over or "stalemate"


def make_enemies(data, rule, rng):
    pool = data.gacha[rule["pool"]]["weights"]
    out = []
    for _ in range(rng.randint(*rule["count"])):
        t = T.draw(pool, rng)
        t = 0 if t is None else t
        s = Slime(data, [t] * 10, rng.randint(*rule["level"]), rng)
        s.form = 1  # every enemy is a warrior
        s.life_cap *= 10
        s.recompute()
        s.reward = rng.randint(*rule["reward"])
        out.append(s)
    return out


def starting_colony(data, rng):
    return [Slime(data, [0] * 10, 1, rng) for _ in range(5)] + [Slime(data, [2] * 10, 1, rng) for _ in range(5)]


def single_battles(data, runs, rng):
    print("Fresh starting colony against each enemy rule on 草原 (win rate, mean slimes lost, battles without a loss):")
    for rule in data.enemies[:9]:
        wins = lost = clean = 0
        for _ in range(runs):
            colony = starting_colony(data, rng)
            b = Battle(data, data.terrains[0], colony, make_enemies(data, rule, rng), rng)
            res = b.run()
            dead = sum(1 for s in colony if s.HP <= 0)
            wins += res == "win"
            lost += dead
            clean += dead == 0
        print(f"  r{rule['index']:<2} count {rule['count'][0]}-{rule['count'][1]} level {rule['level'][0]}-{rule['level'][1]}: "
              f"won {wins / runs * 100:5.1f}%  lost {lost / runs:4.2f}  no loss {clean / runs * 100:5.1f}%")


def depth_level(deg):
    return max(1, math.ceil(f32(f32(deg) / f32(0.2))))


def colony_run(data, days, rng, stats):
    terrains = [dict(t) for t in data.terrains]
    colony = starting_colony(data, rng)
    food, essence, gems = 1000, 100, 0

    def pick_rule(v):
        for e in data.enemies:
            if e["final"] >= v:
                return e
        return data.enemies[-1]

    def weighted(rows, wi):
        r, s = rng.random(), 0.0
        for row in rows:
            s = f32(s + f32(row[wi]))
            if r <= s:
                return row
        return None

    def deal():
        cands = [t for t in terrains if t["degree"] > 0]
        return [(rng.choice(cands), weighted(data.diffs, 2), weighted(data.types, 3)) for _ in range(10)]

    def day_step():
        # ageing, then food, as a day passes
        nonlocal food, essence
        for s in list(reversed(colony)):
            s.age += 1
            if s.life_cap < s.age:
                colony.remove(s)
                stats["old age"] += 1
                if s.level < 20 or s.form:
                    essence += s.level ** 2
                else:
                    colony.extend(Slime(data, [t for t, _, _ in s.talents], 1, rng) for _ in range(2))
        cap = sum(math.ceil(s.level / 10) * 100 for s in colony)
        food = min(max(food, 0), cap)
        if food > 0:
            food -= math.floor(f32(cap * f32(0.01)))
            for s in colony:
                s.hp = s.HP + math.floor(f32(s.hp_max * f32(0.01)))
                s.mp = s.MP + math.floor(f32(s.mp_max * f32(0.01)))
        else:
            stats["hungry days"] += 1
        return cap

    cards = deal()
    turned = 0
    for day in range(1, days + 1):
        if turned == 10:
            home = terrains[0]
            if home["degree"] < 1:
                home["degree"] = f32(home["degree"] + f32(0.01))
                others = [t for t in terrains if t is not home and t["degree"] >= 0.01]
                if others:
                    o = rng.choice(others)
                    o["degree"] = f32(o["degree"] - f32(0.01))
            day_step()
            cards, turned = deal(), 0
            continue
        terrain, diff, ctype = cards[turned]
        turned += 1
        cap = day_step()
        level = terrain["levels"][depth_level(terrain["degree"])]
        if ctype[0] <= 3:
            P = rng.randint(*level["reward"]) * ctype[2] * diff[3]
            if ctype[0] == 0:
                gems += max(1, math.floor(f32(P * f32(0.03))))
            else:
                r, s = rng.random(), 0.0
                kind = None
                for n, w in level["kinds"]:
                    s = f32(s + f32(w))
                    if r <= s:
                        kind = n
                        break
                if kind == "食物牌概率":
                    food = min(max(food, 0), cap) + 20 * P
                elif kind == "精华牌概率":
                    essence += math.floor(f32(P * f32(0.1)))
                elif kind in ("回血牌概率", "回蓝牌概率"):
                    pool = math.floor(f32(P * f32(0.5))) if kind == "回血牌概率" else P
                    for s in colony:
                        if pool <= 0:
                            break
                        if kind == "回血牌概率" and s.HP < s.hp_max:
                            a = min(s.hp_max - s.HP, pool)
                            s.hp, pool = s.HP + a, pool - a
                        elif kind == "回蓝牌概率" and s.MP < s.mp_max:
                            a = min(s.mp_max - s.MP, pool)
                            s.mp, pool = s.MP + a, pool - a
        else:
            E = rng.randint(*level["enemy"]) * ctype[2] * diff[3]
            rule = pick_rule(E)
            enemies = make_enemies(data, rule, rng)
            b = Battle(data, terrain, colony, enemies, rng)
            res = b.run()
            stats["battles"] += 1
            stats["rule %d" % rule["index"]] += 1
            if res == "win":
                stats["won"] += 1
                essence += sum(e.reward for e in enemies)
            else:
                stats["lost"] += 1
            dead = [s for s in colony if s.HP <= 0]
            stats["killed in battle"] += len(dead)
            if len(dead) == len(colony):
                stats["whole colony killed by rule %d" % rule["index"]] += 1
            colony = [s for s in colony if s.HP > 0]
        # the player spends essence: a level-up refills, so level the injured, cheapest first
        while True:
            hurt = [s for s in colony if (s.HP < s.hp_max * 0.9 or s.MP < s.mp_max * 0.6)
                    and 2 * s.level ** 2 - s.exp <= essence]
            if not hurt:
                break
            s = min(hurt, key=lambda p: 2 * p.level ** 2 - p.exp)
            need = 2 * s.level ** 2 - s.exp
            essence -= need
            s.add_exp(need)
        # then grows its best fighters, keeping 100 for a new slime when the colony is small
        while True:
            fighters = [s for s in colony if s.purity >= 0.6]
            if not fighters:
                break
            s = min(fighters, key=lambda p: p.level)
            need = 2 * s.level ** 2 - s.exp
            if essence - need < 100:
                break
            essence -= need
            s.add_exp(need)
        while len(colony) < 6 and (essence >= 100 or gems >= 1):
            offer = 1 if gems >= 1 else 0
            if offer:
                gems -= 1
            else:
                essence -= 100
            picks = [T.draw(data.gacha[offer]["weights"], rng) for _ in range(10)]
            colony.append(Slime(data, [0 if k is None else k for k in picks], 1, rng))
            stats["bought"] += 1
        if not colony:
            stats["colonies wiped out"] += 1
            stats["wipe day"].append(day)
            break
    stats["final size"].append(len(colony))
    stats["final mean level"].append(sum(s.level for s in colony) / max(1, len(colony)))
    stats["final essence"].append(essence)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--days", type=int, default=60)
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--data", default=str(Path(__file__).resolve().parents[2] / "data" / "xml"))
    args = ap.parse_args()
    data = Data(Path(args.data))
    rng = random.Random(args.seed)
    single_battles(data, args.runs, rng)
    if args.days <= 0:
        return
    stats = defaultdict(int)
    for k in ("wipe day", "final size", "final mean level", "final essence"):
        stats[k] = []
    runs = max(1, args.runs // 4)
    for _ in range(runs):
        colony_run(data, args.days, rng, stats)
    print(f"\n{runs} colonies over {args.days} days:")
    b = max(1, stats["battles"])
    print(f"  battles per colony {stats['battles'] / runs:.1f}, won {stats['won'] / b * 100:.1f}%, "
          f"slimes killed per colony {stats['killed in battle'] / runs:.2f}, died of age {stats['old age'] / runs:.2f}")
    wipes = sorted((k for k in stats if isinstance(k, str) and k.startswith("whole colony")), key=lambda k: int(k.split()[-1]))
    print(f"  colonies wiped out: {stats['colonies wiped out']}; battles that killed every slime of the colony: "
          f"{', '.join(f'r{k.split()[-1]} {stats[k]}' for k in wipes) or 'none'}; "
          f"slimes bought per colony {stats['bought'] / runs:.1f}, hungry days per colony {stats['hungry days'] / runs:.1f}")
    wd = stats["wipe day"]
    print("  colonies still alive on day " + ", ".join(
        f"{d}: {100 - sum(1 for w in wd if w <= d) * 100 / runs:.0f}%" for d in (7, 14, 21, 30, args.days)))
    fs = stats["final size"]
    if fs:
        print(f"  final colony size mean {sum(fs) / len(fs):.1f} (min {min(fs)}, max {max(fs)}), "
              f"mean level {sum(stats['final mean level']) / len(fs):.1f}, essence left {sum(stats['final essence']) / len(fs):.0f}")
    rules = sorted((k for k in stats if isinstance(k, str) and k.startswith("rule ")), key=lambda k: int(k.split()[1]))
    print("  rules met:", ", ".join(f"r{k.split()[1]} {stats[k] / b * 100:.0f}%" for k in rules))


if __name__ == "__main__":
    main()
