#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a floor above its own, of
# a sibling action folder, or of the tests; prints each offending include.
#   base <- console; base <- model
#   console, model <- dialogue <- catalogue, orders, billing <- shell
#   base, model <- store, which only shell and the companion's floors use.
#   base <- drawing (cairo and pango), which only documents uses.
#   The companion: store <- dataset <- outputs <- documents <- companion.
set -u
racine="${1:-$(dirname "$0")/..}"
cd "$racine/src" || exit 2

permis() {
  case "$1" in
    base)      echo "base" ;;
    console)   echo "base console" ;;
    model)     echo "base model" ;;
    store)     echo "base model store" ;;
    dialogue)  echo "base console model dialogue" ;;
    catalogue) echo "base console model dialogue catalogue" ;;
    orders)    echo "base console model dialogue orders" ;;
    billing)   echo "base console model dialogue billing" ;;
    shell)     echo "base console model store dialogue catalogue orders billing shell" ;;
    drawing)   echo "base drawing" ;;
    dataset)   echo "base model store dataset" ;;
    outputs)   echo "base model store dataset outputs" ;;
    documents) echo "base model store drawing dataset outputs documents" ;;
    companion) echo "base model store dataset outputs documents companion" ;;
    *)         echo "" ;;
  esac
}

fautes=0
for dossier in */; do
  couche="${dossier%/}"
  autorise=" $(permis "$couche") "
  if [ "$autorise" = "  " ]; then
    echo "src/$couche: a folder that is no known layer"
    fautes=$((fautes + 1))
    continue
  fi
  while IFS=: read -r fichier ligne texte; do
    cible="$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^/"]*\)\/.*/\1/p' <<<"$texte")"
    [ -z "$cible" ] && cible="?"
    case "$autorise" in
      *" $cible "*) ;;
      *)
        echo "src/$fichier:$ligne: $couche may not include $texte"
        fautes=$((fautes + 1))
        ;;
    esac
  done < <(grep -rnH '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$couche")
done

if [ "$fautes" -gt 0 ]; then
  echo "$fautes include(s) against the layers"
  exit 1
fi
echo "layers: every include goes down"
