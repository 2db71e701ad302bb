// What marks a command as dangerous, as installing, or as using the network.

export type RiskReason =
  | "deletes"
  | "history"
  | "discards"
  | "remoteCode"
  | "hidden"
  | "admin"
  | "database"
  | "publishes"
  | "secrets"
  | "installs"
  | "network"
  | "reads"
  | "runs"
  | "outside"
  | "edits";

interface Pattern {
  test(text: string): boolean;
}

/**
 * Matches where the steps follow each other on one line, with anything between them. As a single expression that
 * would try every combination of places, and a hostile command could stall the page; here each step takes its first.
 */
function inLine(...steps: RegExp[]): Pattern {
  const searches = steps.map((step) => new RegExp(`[^\\n]*?(?:${step.source})`, `${step.flags}y`));
  const matchesFrom = (text: string, start: number) => {
    let position = start;
    return searches.every((search) => {
      search.lastIndex = position;
      const found = search.test(text);
      position = search.lastIndex;
      return found;
    });
  };
  return { test: (text) => [...text.matchAll(/(?<![^\n])(?=[^\n])/g)].some(({ index }) => matchesFrom(text, index)) };
}

const DOWNLOAD = /\b(?:curl|wget|iwr|irm|invoke-webrequest|invoke-restmethod)\b/i;

/** Each means a high risk. The first that matches gives the reason. */
export const RISK_PATTERNS: readonly (readonly [RiskReason, Pattern])[] = [
  ["deletes", /\brm\s+(?:-\w+\s+|--\S+\s+)*-\w*[rf]/i],
  ["deletes", /\brm\s+(?:\S+\s+)*--(?:recursive|force)\b/i],
  ["deletes", inLine(/\b(?:rmdir|rd|del|erase)\b/i, /\s\/[sq]\b/i)],
  ["deletes", inLine(/\b(?:remove-item|ri)\b/i, /\s-(?:r|rec\w*|fo\w*)\b/i)],
  ["deletes", inLine(/\bfind\b/i, /\s-(?:delete|exec\s+rm)\b/i)],
  ["deletes", /\bmkfs|\b(?:diskpart|format-volume|clear-disk)\b|\bformat\s+[a-z]:/i],
  ["deletes", inLine(/\bdd\s/i, /\bof=/i)],

  ["history", inLine(/\bgit\b/i, /\bpush\b/i, /\s(?:-\w*f|--force|--delete\b|--mirror\b|\+\S)/i)],
  ["history", inLine(/\bgit\b/i, /\b(?:filter-branch|filter-repo)\b/i)],

  // Letter case counts: "branch -d" refuses to lose work, "branch -D" does not.
  ["discards", inLine(/\bgit\b/, /\breset\b/, /--hard\b/)],
  ["discards", inLine(/\bgit\b/, /\bclean\b/, /\s-\w*f/)],
  ["discards", inLine(/\bgit\b/, /\bcheckout\b/, /\s--?\s/)],
  ["discards", inLine(/\bgit\b/, /\brestore\b|\bstash\s+(?:drop|clear)\b/)],
  ["discards", inLine(/\bgit\b/, /\bbranch\b/, /\s-D\b/)],

  ["remoteCode", inLine(DOWNLOAD, /\|\s*(?:sudo\s+)?(?:ba|z|da)?sh\b/i)],
  ["remoteCode", inLine(DOWNLOAD, /\|\s*(?:python\d?|node|pwsh|powershell)\b/i)],
  ["remoteCode", /\b(?:iex|invoke-expression)\b/i],

  ["hidden", inLine(/\b(?:powershell|pwsh)\b/i, /\s-e(?:nc\w*|c)?\s+[a-z0-9+/=]{16}/i)],
  ["hidden", inLine(/\bbase64\b/i, /-(?:d|-decode)\b/i, /\|\s*\w*sh\b/i)],

  ["admin", /\b(?:sudo|doas|runas|gsudo)\b/i],
  ["admin", inLine(/\bstart-process\b/i, /-verb\s+runas/i)],
  ["admin", /\b(?:reg(?:\.exe)?\s+(?:add|delete|import)|sc(?:\.exe)?\s+(?:create|delete|config))\b/i],
  ["admin", /\b(?:set-itemproperty|bcdedit|icacls|takeown|schtasks|set-executionpolicy)\b/i],
  ["admin", /\bchmod\s+(?:-\w+\s+)*777\b/i],
  ["admin", /\b(?:shutdown|restart-computer|stop-computer)\b/i],

  ["database", /\bdrop\s+(?:table|database|schema)\b|\btruncate\s+table\b/i],
  // A DELETE without a WHERE.
  ["database", /\bdelete\s+from\s+\S+\s*(?:[;"']|$)/i],

  ["publishes", /\b(?:(?:npm|pnpm|yarn|cargo)\s+publish|twine\s+upload|gh\s+release\s+create|docker\s+push)\b/i],

  ["deletes", /\b(?:terraform|tofu|pulumi)\s+(?:destroy|apply|up)\b/i],
  ["deletes", /\b(?:kubectl\s+delete|docker\s+(?:system|volume)\s+prune|aws\s+s3\s+r[mb])\b/i],
];

const anyOf = (...patterns: RegExp[]) => `(?:${patterns.map(({ source }) => source).join("|")})`;

const SECRET_FILE_NAME = anyOf(
  /\.aws[\\/]credentials/,
  /\.env(?!\.(?:example|sample|template))(?:\.[\w-]+)*/,
  /id_(?:rsa|ed25519|ecdsa)/,
  /\.npmrc|\.pypirc|\.netrc|\.git-credentials|\.credentials\.json|auth\.json/,
  /[\w.-]+\.(?:pem|pfx|p12|kdbx)/,
);

export const SECRET_FILE_PATTERN = new RegExp(
  anyOf(/^|[\s"'\\/=:]/) + SECRET_FILE_NAME + anyOf(/$|[\s"';|&)\\/]/),
  "i",
);

export const INSTALL_PATTERN = new RegExp(
  `\\b${anyOf(
    /(?:npm|pnpm|yarn|bun)\s+(?:i|install|add|ci|update|upgrade)/,
    /(?:pip\d?|winget|choco|scoop|brew|apt|apt-get)\s+install/,
    /uv\s+(?:add|pip|sync)|cargo\s+(?:add|install)|dotnet\s+add|go\s+(?:get|install)/,
  )}\\b`,
  "i",
);

export const NETWORK_PATTERN = new RegExp(
  anyOf(DOWNLOAD, /\b(?:ssh|scp|rsync|git\s+(?:push|fetch|pull|clone))\b/),
  "i",
);
