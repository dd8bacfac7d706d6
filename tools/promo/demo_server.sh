#!/usr/bin/env bash
# A local stand-in for the promotion server: serves two sample promoted games (their clips and
# store pages) and a remote configuration naming them, on 127.0.0.1 only. Ctrl-C stops it.
#   tools/promo/demo_server.sh [PORT] [DIR]     (defaults: 8765, build/promo)
# Then, in another terminal:
#   ./play.sh --remote-config http://127.0.0.1:8765/remote_config.json
set -euo pipefail
port="${1:-8765}"
dir="${2:-build/promo}"
here="$(cd "$(dirname "$0")" && pwd)"

"$here/make_clips.sh" "$dir"
base="http://127.0.0.1:$port"

# The list format cannot carry "-" or ";" inside a field: the names and addresses avoid them.
page() {
  cat > "$dir/$1.html" <<HTML
<!doctype html><meta charset="utf-8"><title>$2</title>
<body style="background:#BDE0FE;color:#2B2D42;font-family:sans-serif;text-align:center">
<h1>$2</h1><video src="$3" autoplay loop muted width="640"></video><p>A sample promoted game.</p>
HTML
}
page game7 "Ring Hopper" promo7.mp4
page game9 "Blade Spin" promo9.mp4
cat > "$dir/remote_config.json" <<JSON
{"ad_inhouse": "7-$base/promo7.mp4-$base/game7.html-Ring Hopper;9-$base/promo9.mp4-$base/game9.html-Blade Spin"}
JSON

echo "serving $dir on $base (remote configuration: $base/remote_config.json)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir"
