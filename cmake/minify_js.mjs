// Shrinks a script of the page for sending: Debian's terser, with the safe
// compressions only. Names local to a function are shortened everywhere; the
// names of a script's top level as well when --top-level is given (for the
// module's own script, whose only name the page reaches is `Module`).
// Usage: node minify_js.mjs INPUT OUTPUT [--top-level]   (NODE_PATH=/usr/share/nodejs)
import { createRequire } from 'node:module';
import fs from 'node:fs';

const require = createRequire(import.meta.url);
const { minify } = require('terser');

const [input, output, ...flags] = process.argv.slice(2);
const topLevel = flags.includes('--top-level');
const result = await minify(fs.readFileSync(input, 'utf8'), {
  ecma: 2020,
  toplevel: topLevel,
  compress: { passes: 2 },
  mangle: { toplevel: topLevel, reserved: ['Module'] },
});
fs.writeFileSync(output, result.code);
