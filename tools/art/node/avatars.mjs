// Deterministic face avatars from the DiceBear "Personas" style (artwork CC BY 4.0, Draftbit).
// Reads a JSON list of {out, seed, options} from the file named on the command line and writes
// one SVG per entry; make_avatars.py decides seeds and options and rasterises the results.
import { createAvatar } from '@dicebear/core';
import { personas } from '@dicebear/collection';
import fs from 'fs';
import path from 'path';

const requests = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
for (const r of requests) {
  const svg = createAvatar(personas, { seed: r.seed, ...r.options }).toString();
  fs.mkdirSync(path.dirname(r.out), { recursive: true });
  fs.writeFileSync(r.out, svg);
}
