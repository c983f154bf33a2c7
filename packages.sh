# Shared by run.sh and test.sh: installs the Debian packages that are missing, running apt-get update only then.
# qttranslations5-l10n holds Qt's own texts in Russian (qtbase_ru.qm).
ZQ_BUILD_PACKAGES="cmake g++ make qtbase5-dev libqt5serialport5-dev libqcustomplot-dev qttranslations5-l10n"

zq_install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}
